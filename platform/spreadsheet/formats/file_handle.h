#pragma once
// An open workbook file in the system's own terms (a descriptor on POSIX, a HANDLE on Windows),
// closed when the object goes, and the one-step replace that makes a save atomic. Failures come
// back as error codes: a full disk and a missing file as std::errc values on every system, so
// the callers tell them apart alike; other causes in the system's own category, whose text
// platform::systemErrorCause gives.

#include <cstdint>
#include <filesystem>
#include <span>
#include <system_error>
#include <utility>

namespace spreadsheet {

class FileHandle {
 public:
  enum class Access { Read, Write };

  FileHandle() = default;
  ~FileHandle() { close(); }
  FileHandle(FileHandle&& other) noexcept : native_(std::exchange(other.native_, kClosed)) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) {
      close();
      native_ = std::exchange(other.native_, kClosed);
    }
    return *this;
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // Opens an existing file (or folder, which status() then reports). Reading shares the file
  // with every other program, writers and deleters included: an export the spreadsheet
  // application holds open is still read.
  static FileHandle openExisting(const std::filesystem::path& path, Access access,
                                 std::error_code& error);
  // A new empty file beside `target` under a fresh name that begins with a dot and the target's
  // name; `created` gets its path.
  static FileHandle createBeside(const std::filesystem::path& target,
                                 std::filesystem::path& created, std::error_code& error);

  bool isOpen() const { return native_ != kClosed; }
  void close() noexcept;

  struct Status {
    std::uint64_t size = 0;
    bool isFolder = false;
  };
  Status status(std::error_code& error) const;
  // Reads from `offset` until `out` is full or the file ends; returns the bytes read. Safe to
  // call from several threads at once.
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                     std::error_code& error) const;
  // Writes all of `bytes` at `offset`, and asks the system to start taking them to disk where
  // it can be asked to (the flush then waits only for the last pieces).
  void writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes, std::error_code& error);
  // Waits until the file's bytes are on disk.
  std::error_code flush();

 private:
  // A descriptor on POSIX, a HANDLE on Windows; -1 is "none" on both (INVALID_HANDLE_VALUE).
  using Native = std::intptr_t;
  static constexpr Native kClosed = -1;
  explicit FileHandle(Native native) : native_(native) {}
  Native native_ = kClosed;
};

// Puts `replacement` in the place of `target` in one step, an existing target included, and
// makes the new name durable: after a failure the earlier target is still there whole.
std::error_code replaceFile(const std::filesystem::path& replacement,
                            const std::filesystem::path& target);

}  // namespace spreadsheet
