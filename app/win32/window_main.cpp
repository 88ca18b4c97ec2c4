/*
 * Parses the window's command line, then starts the native window. A bad argument ends with usage
 * on stderr and status 2, and a failed drive mapping ends with an error box and status 1.
 * Otherwise it lets go of a console it alone owns, registers the common control classes, maps
 * drive D:, shows MainWindow and pumps messages until WM_QUIT, whose wParam becomes the exit
 * status.
 */
#include "app/win32/window_main.h"

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "app/layout/window_layout.h"
#include "app/win32/main_window.h"
#include "app/win32/message_loop.h"
#include "platform/error.h"
#include "platform/shell/utf8_path.h"
#include "platform/shell/win32/wide_text.h"
#include "run/platform_services.h"

namespace win32ui {

namespace {

using platform::win32::wideOf;

struct WindowOptions {
  std::optional<std::filesystem::path> driveD;
  std::string error;  // empty when the command line is understood
};

WindowOptions parseOptions(int argc, char** argv) {
  WindowOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // "--drive" counts only when a value follows it; a trailing "--drive" falls to the
    // unknown-argument branch.
    if (argument == "--drive" && i + 1 < argc) {
      const std::string mapping = argv[++i];
      // "d=C:\x" passes, while "D=" is refused because it names no path. A repeated --drive keeps
      // the last path given.
      if (mapping.size() < 3 || (mapping[0] != 'D' && mapping[0] != 'd') || mapping[1] != '=') {
        options.error = "--drive expects D=PATH, not \"" + mapping + "\"";
        return options;
      }
      options.driveD = platform::pathFromUtf8(mapping.substr(2));
    } else {
      options.error = "unknown argument \"" + argument + "\"";
      return options;
    }
  }
  return options;
}

void showStartError(const std::string& text) {
  MessageBoxW(nullptr, wideOf(text).c_str(), wideOf(app::kMainWindowCaption).c_str(),
              MB_ICONERROR | MB_OK);
}

// Started from Explorer, the program got a console of its own: the window has no use for it.
// Started from a console window, the console stays with its owner.
void releaseOwnConsole() {
  DWORD processes[2];
  // The count is of processes attached to the console; 1 means this process is alone on it.
  if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}

}  // namespace

int runWindow(int argc, char** argv, workbench::Edition edition,
              spreadsheet::PrintService& printer) {
  const WindowOptions options = parseOptions(argc, argv);
  if (!options.error.empty()) {
    std::cerr << options.error << "\nusage: " << argv[0]
              << " [--drive D=PATH]\n       (the headless runner: --batch …, --demo)\n";
    return 2;
  }
  releaseOwnConsole();
  const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                     ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES};
  // The list view classes must be registered before MainWindow creates its log list.
  InitCommonControlsEx(&classes);

  workbench::PlatformServices platform;
  platform.printer = &printer;
  try {
    workbench::mapDriveD(platform, options.driveD);
  } catch (const platform::Error& error) {
    showStartError(error.description());
    return 1;
  }
  MainWindow window(edition, platform);
  ShowWindow(window.handle(), SW_SHOWDEFAULT);
  UpdateWindow(window.handle());

  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) dispatchWindowMessage(message);
  // GetMessageW returns -1 on failure, which ends the loop with status 1.
  return got == 0 ? static_cast<int>(message.wParam) : 1;
}

}  // namespace win32ui
