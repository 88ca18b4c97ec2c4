/*
 * The POSIX side of the host file calls, working on plain descriptors from open with O_CLOEXEC, so
 * a spawned program never inherits them. Failures are kept as errno in the generic category, and
 * errorNumberFor turns them into the runtime's error numbers. A file is written by creating or
 * appending, then writeAll and close; replace renames a finished file over its target in one step.
 * folderStamp gives the device, inode and both time stamps, which together show whether a folder
 * changed.
 */
#include "platform/shell/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/error.h"
#include "platform/shell/file_in_use.h"

namespace platform::host_files {
namespace {

std::error_code lastError() {
  return {errno, std::generic_category()};
}

int openOrNote(const std::filesystem::path& file, int flags, std::error_code& error) {
  // Mode 0666 applies only when the file is created, and the process umask narrows it.
  const int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) error = lastError();
  return fd;
}

std::int64_t nanoseconds(const timespec& t) {
  // 2 s and 500 ns give 2000000500.
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

int openForAppend(const std::filesystem::path& file, std::error_code& error) {
  return openOrNote(file, O_WRONLY | O_CREAT | O_APPEND, error);
}

int openExistingForAppend(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return -1;
  // A file another process has locked is given up, and its descriptor closed.
  if (isLockedByAnotherProcess(fd)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

int createForWriting(const std::filesystem::path& file, std::error_code& error) {
  return openOrNote(file, O_WRONLY | O_CREAT | O_TRUNC, error);
}

bool writeAll(int fd, std::string_view bytes, std::error_code& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A write cut off by a signal is retried; a short write continues from the bytes already
    // written.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = lastError();
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool close(int fd, std::error_code& error) {
  if (::close(fd) == 0) return true;
  error = lastError();
  return false;
}

void markExecutable(int fd) {
  ::fchmod(fd, 0755);
}

bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
             std::error_code& error) {
  // rename replaces an existing target in one step when both paths are on the same file system.
  std::filesystem::rename(from, to, error);
  return !error;
}

bool canOpenExclusively(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int errorNumberFor(const std::error_code& error) {
  // Codes from other categories carry no errno value and all map to 75.
  if (error.category() != std::system_category() && error.category() != std::generic_category()) {
    return error_number::kPathFileAccess;
  }
  return errorNumberForErrno(error.value());
}

std::optional<FolderStamp> folderStamp(const std::filesystem::path& folder) {
  struct stat status {};
  if (::stat(folder.c_str(), &status) != 0) return std::nullopt;
  return FolderStamp{static_cast<std::uint64_t>(status.st_dev),
                     static_cast<std::uint64_t>(status.st_ino), nanoseconds(status.st_mtim),
                     nanoseconds(status.st_ctim),
                     status.st_mtim.tv_nsec != 0 && status.st_ctim.tv_nsec != 0};
}

}  // namespace platform::host_files
