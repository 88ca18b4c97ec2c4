#pragma once
// The platform a run works with: drive mapping, file system, clock, process starter, ZIP
// archives and the per-user folders. One set per program; tests build their own with a temporary
// drive D:.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/shell/clock.h"
#include "platform/shell/drive_map.h"
#include "platform/shell/file_system.h"
#include "platform/shell/process_launcher.h"
#include "platform/shell/user_folders.h"
#include "platform/shell/zip_archive.h"
#include "platform/spreadsheet/api/print_service.h"

namespace workbench {

// The desktop as the desktop environment reports it (XDG), and this program's per-user data
// folder ("~/.local/share/stocktake-workbench"), created when missing.
platform::UserFolders defaultUserFolders();

class PlatformServices {
 public:
  explicit PlatformServices(platform::UserFolders folders = defaultUserFolders())
      : folders(std::move(folders)) {}
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  platform::DriveMap drives;
  platform::FileSystem files{drives};
  platform::Clock clock;
  platform::ProcessLauncher processes;
  // The ZIP writer and checker; tests put a writer in its place that fails.
  std::unique_ptr<platform::ZipArchiver> zip = std::make_unique<platform::ZipArchiver>(files);
  platform::UserFolders folders;
  // Where the engine's PrintOut goes; the program installs the Qt printer layer here.
  spreadsheet::PrintService* printer = nullptr;
};

// Where drive D: lives when neither --drive nor STOCKTAKE_DRIVE_D names a folder.
std::filesystem::path defaultDriveDFolder();  // ~/StocktakeDrive/D

// Maps drive D: to `commandLineFolder` if given, else to $STOCKTAKE_DRIVE_D, else (where the
// system has no drive letters of its own) to the default folder, which is created when
// missing; on Windows D: is then the real drive. The current drive becomes D:.
void mapDriveD(PlatformServices& platform,
               const std::optional<std::filesystem::path>& commandLineFolder);

}  // namespace workbench
