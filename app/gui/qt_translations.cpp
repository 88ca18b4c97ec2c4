/*
 * Loads Qt's base translations for Chinese (China) from Qt's installed translations folder and
 * installs them in the application.
 */
#include "app/gui/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace gui {

QTranslator* installQtTranslations() {
  // Parented to the application, which deletes it once it is installed; when loading fails it is
  // never installed, so it is deleted here.
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QLocale chinese(QLocale::Chinese, QLocale::China);
  if (!translator->load(chinese, "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace gui
