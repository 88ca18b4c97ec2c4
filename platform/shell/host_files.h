#pragma once
// The few file calls FileSystem and AppendFile make that differ between POSIX and Win32 (the
// rest is std::filesystem). Descriptors are C runtime file numbers on both, so a line is
// written the same way everywhere. posix/host_files.cpp and win32/host_files.cpp implement
// them; failures come back as the system's error code, never as an exception.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace platform::host_files {

// A descriptor that appends to the file, created when missing; -1 with `error` set otherwise.
// Others may go on reading, writing and deleting the file meanwhile (Windows sharing modes).
int openForAppend(const std::filesystem::path& file, std::error_code& error);
// The same for a file that must exist and that no other program holds; -1 otherwise.
int openExistingForAppend(const std::filesystem::path& file);
// A new or emptied file for writing; -1 with `error` set otherwise.
int createForWriting(const std::filesystem::path& file, std::error_code& error);
bool writeAll(int fd, std::string_view bytes, std::error_code& error);
bool close(int fd, std::error_code& error);
// Marks the open file runnable where that means anything (POSIX mode bits).
void markExecutable(int fd);
// Puts `from` in the place of `to` in one step, replacing `to` when it is there; the change is
// on disk when this returns.
bool replace(const std::filesystem::path& from, const std::filesystem::path& to,
             std::error_code& error);
// Whether the file can be opened for reading and writing with no sharing at all now.
bool canOpenExclusively(const std::filesystem::path& file);

// The runtime's error number (platform/error.h) for a system error code.
int errorNumberFor(const std::error_code& error);
// The same for an errno value (the C runtime's, on either system).
int errorNumberForErrno(int errnoValue);

// What tells whether a folder's entries changed: its identity and time stamps (nanoseconds
// since 1970), and whether those stamps have fractions of a second.
struct FolderStamp {
  std::uint64_t device = 0;
  std::uint64_t identity = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  bool fineGrained = false;
  bool operator==(const FolderStamp&) const = default;
};
std::optional<FolderStamp> folderStamp(const std::filesystem::path& folder);

}  // namespace platform::host_files
