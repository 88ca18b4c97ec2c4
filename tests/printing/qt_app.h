#pragma once
// The one QApplication of the test binary, created on first use (offscreen unless the
// environment names another platform).

#include <QApplication>

namespace printing::testing {

inline void ensureQtApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "test_printing";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

}  // namespace printing::testing
