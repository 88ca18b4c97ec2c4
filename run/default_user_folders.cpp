#include "platform/shell/user_folders.h"

#include <QStandardPaths>
#include <QString>
#include <system_error>

namespace platform {

UserFolders::UserFolders()
    : desktop_(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString()),
      appData_((QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QStringLiteral("/stocktake-workbench"))
                   .toStdString()) {
  // Like a program's own folder, it is there from the first start on.
  std::error_code ignored;
  std::filesystem::create_directories(appData_, ignored);
}

}  // namespace platform
