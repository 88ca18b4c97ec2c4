#include "cli/qt/headless_qt.h"

#include <cstdlib>

namespace cli {

std::unique_ptr<QGuiApplication> startHeadlessQt(const char* programName) {
  if (QGuiApplication::instance() != nullptr) return nullptr;
  const bool hasDisplay = std::getenv("DISPLAY") != nullptr ||
                          std::getenv("WAYLAND_DISPLAY") != nullptr ||
                          std::getenv("QT_QPA_PLATFORM") != nullptr;
  if (!hasDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt keeps references to argc and argv for the application's lifetime.
  static int argc = 1;
  static char* argv[] = {const_cast<char*>(programName), nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace cli
