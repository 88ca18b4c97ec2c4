/*
 * POSIX side of FileHandle: the handle wraps a file descriptor and reports failures as errno
 * codes. Reads and writes use pread and pwrite at explicit offsets, so no shared file position is
 * involved. createBeside makes a temporary file next to a target and flush forces its data to
 * disk. replaceFile renames it over the target and then syncs the folder, so the rename itself
 * reaches the disk.
 */
#include "platform/spreadsheet/formats/file_handle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace spreadsheet {
namespace {

namespace fs = std::filesystem;

// errno is read at once, before another call can change it, and wrapped in generic_category so
// callers can compare against std::errc.
std::error_code lastError() {
  return {errno, std::generic_category()};
}

void syncFolder(const fs::path& folder) {
  // A target given as a bare name has an empty parent path, hence "."; a failure to open or sync
  // the folder is ignored.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileHandle FileHandle::openExisting(const fs::path& path, Access access, std::error_code& error) {
  // POSIX opens share everything: nothing to ask for.
  const int fd = ::open(path.c_str(), (access == Access::Read ? O_RDONLY : O_WRONLY) | O_CLOEXEC);
  if (fd < 0) error = lastError();
  return FileHandle(fd);
}

FileHandle FileHandle::createBeside(const fs::path& target, fs::path& created,
                                    std::error_code& error) {
  // Target "/d/a.xls" gives the pattern "/d/.a.xls.~XXXXXX". mkstemp replaces the six X in place
  // and creates the file exclusively, so pattern then holds the real name.
  std::string pattern =
      (target.parent_path() / ("." + target.filename().string() + ".~XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    error = lastError();
  } else {
    created = pattern;
  }
  return FileHandle(fd);
}

void FileHandle::close() noexcept {
  // native_ is reset, so a second close does nothing.
  if (native_ != kClosed) ::close(static_cast<int>(native_));
  native_ = kClosed;
}

FileHandle::Status FileHandle::status(std::error_code& error) const {
  struct stat info {};
  if (::fstat(static_cast<int>(native_), &info) != 0) {
    error = lastError();
    // On failure the Status is default-constructed and error says why.
    return {};
  }
  return {static_cast<std::uint64_t>(info.st_size), S_ISDIR(info.st_mode)};
}

std::size_t FileHandle::readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                               std::error_code& error) const {
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::pread(static_cast<int>(native_), out.data() + done, out.size() - done,
                              static_cast<off_t>(offset + done));
    // An interrupted read is retried. pread may also return fewer bytes than asked, so the loop
    // goes on until the span is full, the file ends or an error occurs.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = lastError();
      break;
    }
    if (n == 0) break;  // the file ends here
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void FileHandle::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes,
                         std::error_code& error) {
  const int fd = static_cast<int>(native_);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                               static_cast<off_t>(offset + written));
    if (n < 0 && errno == EINTR) continue;
    // A write of zero bytes is reported as an I/O error instead of being retried forever.
    if (n <= 0) {
      error = n < 0 ? lastError() : std::make_error_code(std::errc::io_error);
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // The disk may take the bytes now; the flush then only waits for the last of them.
  if (written > 0) {
    ::sync_file_range(fd, static_cast<off_t>(offset), static_cast<off_t>(written),
                      SYNC_FILE_RANGE_WRITE);
  }
}

std::error_code FileHandle::flush() {
  if (::fsync(static_cast<int>(native_)) != 0) return lastError();
  return {};
}

std::error_code replaceFile(const fs::path& replacement, const fs::path& target) {
  // mkstemp made the file for its owner alone; a saved workbook is readable as any other.
  ::chmod(replacement.c_str(), 0644);
  // rename replaces an existing target in one step within a file system, which is why the
  // temporary is created in the target's folder.
  if (::rename(replacement.c_str(), target.c_str()) != 0) return lastError();
  syncFolder(target.parent_path());
  return {};
}

}  // namespace spreadsheet
