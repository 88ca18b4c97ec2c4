#pragma once
// The machine's faults on Linux: files nobody may change (even root), a file-size limit that
// stands in for a full disk, and another process holding files open with record locks.

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace faults {

namespace fs = std::filesystem;

// Sets or clears the immutable attribute; false where the file system or the user cannot.
inline bool setImmutable(const fs::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// Whether this process can still change `path`: make a file in a folder, open a file for
// writing (nothing is written).
inline bool canWrite(const fs::path& path) {
  if (fs::is_directory(path)) {
    const fs::path probe = path / ".write-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// A file, or a folder with everything below it, that cannot be changed while this lives.
// Permission bits are taken away first; root ignores them, so where they do not hold the
// immutable attribute is set as well. ok() is false when neither holds here.
class ReadOnlyTree {
 public:
  explicit ReadOnlyTree(const fs::path& top) {
    paths_.push_back(top);
    if (fs::is_directory(top)) {
      for (const auto& entry : fs::recursive_directory_iterator(top)) paths_.push_back(entry);
    }
    for (const auto& path : paths_) {
      modes_.push_back(fs::status(path).permissions());
      fs::permissions(path,
                      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    if (stillWritable()) {
      for (const auto& path : paths_) immutable_ = setImmutable(path, true) || immutable_;
    }
    ok_ = !stillWritable();
  }
  ~ReadOnlyTree() {
    for (std::size_t i = paths_.size(); i-- > 0;) {
      if (immutable_) setImmutable(paths_[i], false);
      std::error_code ignored;
      fs::permissions(paths_[i], modes_[i], fs::perm_options::replace, ignored);
    }
  }
  ReadOnlyTree(const ReadOnlyTree&) = delete;
  ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;
  bool ok() const { return ok_; }
  // Why not, when !ok().
  std::string whyNot() const {
    return "no way to make it read-only for this user here: neither the permission bits nor "
           "the immutable attribute hold";
  }

 private:
  bool stillWritable() const {
    for (const auto& path : paths_) {
      if (canWrite(path)) return true;
    }
    return false;
  }
  std::vector<fs::path> paths_;
  std::vector<fs::perms> modes_;
  bool immutable_ = false;
  bool ok_ = false;
};

// No file may grow past `bytes` while this lives: a write beyond fails with EFBIG (the
// signal that would end the process is ignored), as writes fail on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return ok_; }
  static std::string unavailable() { return {}; }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_ = SIG_DFL;
  bool ok_ = false;
};

// Another process that holds the files open with a record lock on each, as a spreadsheet
// program holds a workbook it shows, until this ends.
class HeldOpenElsewhere {
 public:
  explicit HeldOpenElsewhere(const std::vector<fs::path>& files) {
    int ready[2], release[2];
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      for (const auto& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        if (fd < 0 || ::fcntl(fd, F_SETLK, &lock) != 0) ::_exit(1);
      }
      char byte = 1;
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      ::read(release[0], &byte, 1);  // returns when the parent closes its end
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    ok_ = child_ > 0 && ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  ~HeldOpenElsewhere() {
    if (release_ >= 0) ::close(release_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }
  HeldOpenElsewhere(const HeldOpenElsewhere&) = delete;
  HeldOpenElsewhere& operator=(const HeldOpenElsewhere&) = delete;
  bool ok() const { return ok_; }
  static std::string unavailable() { return {}; }

 private:
  pid_t child_ = -1;
  int release_ = -1;
  bool ok_ = false;
};

}  // namespace faults
