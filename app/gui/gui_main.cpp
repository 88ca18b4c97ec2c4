/*
 * Builds the application, reads the window's own command-line option, then sets up fonts, Qt's
 * translations, the printer and drive D: before it shows the main window and runs the event loop.
 * A bad argument returns 2 with a usage note, and a drive mapping that throws returns 1, both
 * before any window exists.
 */
#include "app/gui/gui_main.h"

#include <QApplication>
#include <QTextStream>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/gui/fonts.h"
#include "app/gui/main_window.h"
#include "app/gui/qt_translations.h"
#include "platform/error.h"
#include "platform/printing/qt_print_service.h"
#include "run/platform_services.h"

namespace gui {

namespace {

struct GuiOptions {
  std::optional<std::filesystem::path> driveD;
  QString error;  // empty when the command line is understood
};

// The window takes one option of its own: --drive D=PATH (drive D: in a host folder).
GuiOptions parseOptions(const QStringList& arguments) {
  GuiOptions options;
  // Starts at 1 to skip the program name; "--drive" as the last argument has no value and falls
  // through to the unknown-argument branch.
  for (int i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == "--drive" && i + 1 < arguments.size()) {
      const QString mapping = arguments[++i];
      // "D=/srv/share" gives the path "/srv/share"; a bare "D=" is shorter than 3 characters and
      // is rejected.
      if (!mapping.startsWith("D=", Qt::CaseInsensitive) || mapping.size() < 3) {
        options.error = "--drive expects D=PATH, not \"" + mapping + "\"";
        return options;
      }
      options.driveD = std::filesystem::path(mapping.mid(2).toStdString());
    } else {
      options.error = "unknown argument \"" + argument + "\"";
      return options;
    }
  }
  return options;
}

}  // namespace

int runGui(int argc, char** argv, workbench::Edition edition) {
  QApplication application(argc, argv);  // takes Qt's own options (-platform …) out of argv
  const GuiOptions options = parseOptions(QApplication::arguments());
  if (!options.error.isEmpty()) {
    QTextStream(stderr) << options.error << "\nusage: " << QApplication::arguments().value(0)
                        << " [--drive D=PATH]\n       (the headless runner: --batch …, --demo)\n";
    return 2;
  }
  installFontSubstitutions();
  if (installQtTranslations() == nullptr) {
    QTextStream(stderr) << "Qt's Chinese translations are not installed; Qt's own texts stay "
                           "English\n";
  }

  // The printer and the services live on this frame until exec() returns, so they outlive the
  // window, which gets the services only after drive D: is mapped.
  printing::QtPrintService printer;
  workbench::PlatformServices platform;
  platform.printer = &printer;
  try {
    workbench::mapDriveD(platform, options.driveD);
  } catch (const platform::Error& error) {
    QTextStream(stderr) << QString::fromStdString(error.description()) << "\n";
    return 1;
  }
  澜禾盘点软件 window(edition, platform);
  window.show();
  return application.exec();
}

}  // namespace gui
