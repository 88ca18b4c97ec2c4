#include "run/platform_services.h"

#include <QStandardPaths>
#include <QString>
#include <system_error>

namespace workbench {

// Asked of Qt here, beside the run's other platform services, so that platform/shell (and the
// engine on it) stays free of Qt.
platform::UserFolders defaultUserFolders() {
  const std::filesystem::path desktop =
      QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
  const std::filesystem::path appData =
      (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
       QStringLiteral("/stocktake-workbench"))
          .toStdString();
  // Like a program's own folder, it is there from the first start on.
  std::error_code ignored;
  std::filesystem::create_directories(appData, ignored);
  return platform::UserFolders(desktop, appData);
}

}  // namespace workbench
