#pragma once
// minizip's access to an archive on disk, through stdio, that remembers which call failed
// first and the system's cause: minizip itself only reports that a read or write failed.

#include <minizip/ioapi.h>

#include <string>

namespace platform {

class ZipFileAccess {
 public:
  ZipFileAccess();
  ZipFileAccess(const ZipFileAccess&) = delete;
  ZipFileAccess& operator=(const ZipFileAccess&) = delete;

  // For unzOpen2_64 and zipOpen2_64, which are given a host path's c_str(). An archive is
  // created only where no file is ("x"), so a temporary name is never shared.
  zlib_filefunc64_def* functions() { return &functions_; }

  // The errno of the first call that failed, 0 when none failed or it had none (a short read).
  int systemError() const { return errno_; }
  void forgetFailure();
  // The cause of minizip's (or zlib's) result `code` in the program's words; for an
  // input/output error the failed call with the system's cause ("写入失败：磁盘空间不足").
  std::string cause(int code) const;

  // For the callbacks.
  void recordFailure(const char* what, int errnoValue);
  void setWriting(bool writing) { writing_ = writing; }
  bool writing() const { return writing_; }

 private:
  bool writing_ = false;
  zlib_filefunc64_def functions_{};
  const char* failedCall_ = nullptr;
  int errno_ = 0;
};

}  // namespace platform
