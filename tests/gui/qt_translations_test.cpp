// Qt's own texts read in Chinese once the program has loaded Qt's translations.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include "app/gui/qt_translations.h"
#include "gui_test_support.h"

TEST(QtTranslations, MessageBoxButtonsReadInChinese) {
  guitest::ensureApplication();
  QTranslator* translator = gui::installQtTranslations();
  ASSERT_NE(translator, nullptr) << "Qt's Chinese translations (qt6-translations-l10n) missing";
  QMessageBox box(QMessageBox::Question, "标题", "文本",
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
  EXPECT_TRUE(box.button(QMessageBox::Yes)->text().contains(QString::fromUtf8("是")))
      << box.button(QMessageBox::Yes)->text().toStdString();
  EXPECT_TRUE(box.button(QMessageBox::No)->text().contains(QString::fromUtf8("否")));
  EXPECT_TRUE(box.button(QMessageBox::Ok)->text().contains(QString::fromUtf8("确定")));
  // The other window tests run with Qt's texts as they were.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}
