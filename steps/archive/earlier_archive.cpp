/*
 * Sets an earlier archive aside as "<archive>.~old" while the methods run; the destructor renames
 * it back over the archive path unless 放弃 deleted it first, and asidePath_ tells both which case
 * holds.
 */
#include "steps/archive/earlier_archive.h"

#include "run/workbench.h"
#include "steps/common/step_checks.h"

namespace packaging {

using workbench::LogLevel;

旧压缩包::旧压缩包(workbench::Workbench& run, std::string archivePath)
    : run_(run), archivePath_(std::move(archivePath)) {
  auto& files = run_.files();
  const std::string aside = archivePath_ + ".~old";
  try {
    if (!files.FileExists(archivePath_)) return;
    if (files.FileExists(aside)) files.DeleteFile(aside, true);  // left by a run that died
    files.Rename(archivePath_, aside);
    // Set only after the rename succeeded, so a failed move leaves asidePath_ empty and the
    // destructor touches nothing.
    asidePath_ = aside;
  } catch (const std::exception& failure) {
    run_.写入日志(LogLevel::Debug, "旧压缩文件未能移开: " + steps::错误描述(failure));
  }
}

void 旧压缩包::放弃() {
  if (asidePath_.empty()) return;
  try {
    run_.files().DeleteFile(asidePath_, true);
  } catch (const std::exception& failure) {
    run_.写入日志(LogLevel::Error, "删除旧压缩文件失败: " + steps::错误描述(failure));
  }
  // Cleared even when the delete failed, so the destructor never renames the leftover copy over
  // the new archive.
  asidePath_.clear();
}

旧压缩包::~旧压缩包() {
  if (asidePath_.empty()) return;
  auto& files = run_.files();
  try {
    // What a failed method left in its place is no archive.
    if (files.FileExists(archivePath_)) files.DeleteFile(archivePath_, true);
    files.Rename(asidePath_, archivePath_);
  } catch (const std::exception& failure) {
    run_.写入日志(LogLevel::Error, "旧压缩文件未能放回: " + steps::错误描述(failure));
  }
}

}  // namespace packaging
