#pragma once
// The machine's faults on Windows, made as Windows makes them: the read-only attribute on
// files, and handles opened without write sharing, as a spreadsheet program holds a workbook
// it shows. Windows takes the read-only attribute of a folder as a mark of a customised folder,
// not as a lock, so a read-only results folder is one whose files all carry it (an access list
// that denies writing is no lock under Wine, which runs with the Linux user's rights). Wine has
// no small volume and no disk quota, so a full disk cannot be made.

#include <windows.h>
// The program names its own file functions as the spreadsheet application does; Win32 has
// macros of the same names, not wanted in the tests that include this.
#undef CopyFile
#undef DeleteFile

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace faults {

namespace fs = std::filesystem;

// Whether this process can still change `path`: make a file in a folder, open a file for
// writing (nothing is written).
inline bool canWrite(const fs::path& path) {
  HANDLE handle;
  if (fs::is_directory(path)) {
    handle = ::CreateFileW((path / L".write-probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  } else {
    handle = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
  }
  if (handle == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(handle);
  return true;
}

// A file, or every file below a folder, with the read-only attribute while this lives. ok()
// is false when a file can still be opened for writing.
class ReadOnlyTree {
 public:
  explicit ReadOnlyTree(const fs::path& top) {
    if (fs::is_directory(top)) {
      for (const auto& entry : fs::recursive_directory_iterator(top)) {
        if (entry.is_regular_file()) files_.push_back(entry.path());
      }
    } else {
      files_.push_back(top);
    }
    ok_ = true;
    for (const auto& file : files_) {
      const DWORD attributes = ::GetFileAttributesW(file.c_str());
      attributes_.push_back(attributes);
      ok_ = attributes != INVALID_FILE_ATTRIBUTES &&
            ::SetFileAttributesW(file.c_str(), attributes | FILE_ATTRIBUTE_READONLY) && ok_;
    }
    for (const auto& file : files_) ok_ = ok_ && !canWrite(file);
  }
  ~ReadOnlyTree() {
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (attributes_[i] != INVALID_FILE_ATTRIBUTES) {
        ::SetFileAttributesW(files_[i].c_str(), attributes_[i]);
      }
    }
  }
  ReadOnlyTree(const ReadOnlyTree&) = delete;
  ReadOnlyTree& operator=(const ReadOnlyTree&) = delete;
  bool ok() const { return ok_; }
  // Why not, when !ok().
  std::string whyNot() const {
    return "the read-only attribute holds nothing under Wine run as root, as here: Wine keeps "
           "it as the Linux permission bits, which root passes (opening for writing, replacing "
           "and deleting all succeed)";
  }

 private:
  std::vector<fs::path> files_;
  std::vector<DWORD> attributes_;
  bool ok_ = false;
};

// A full disk: not to be made here.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t) {}
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return false; }
  static std::string unavailable() {
    return "a full disk cannot be made under Wine: it has no small volume, no disk quota and "
           "no file-size limit";
  }
};

// The files held open for reading, with reading the only access shared, as a spreadsheet
// program holds a workbook it shows, until this ends. Windows checks sharing per handle, so
// a handle of this process stands for the other program.
class HeldOpenElsewhere {
 public:
  explicit HeldOpenElsewhere(const std::vector<fs::path>& files) {
    ok_ = true;
    for (const auto& file : files) {
      const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr);
      if (handle == INVALID_HANDLE_VALUE) {
        ok_ = false;
      } else {
        handles_.push_back(handle);
      }
    }
  }
  ~HeldOpenElsewhere() {
    for (HANDLE handle : handles_) ::CloseHandle(handle);
  }
  HeldOpenElsewhere(const HeldOpenElsewhere&) = delete;
  HeldOpenElsewhere& operator=(const HeldOpenElsewhere&) = delete;
  bool ok() const { return ok_; }
  static std::string unavailable() { return {}; }

 private:
  std::vector<HANDLE> handles_;
  bool ok_ = false;
};

}  // namespace faults
