#pragma once
// The folder and entry calls FileSystem and the folder listings make: std::filesystem on
// POSIX; on Windows the W functions on "\\?\" paths, since the C runtime MinGW's
// std::filesystem stands on takes no "\\?\" path and so no name longer than MAX_PATH.
// Failures come back as the system's error code, never as an exception.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace platform::host_entries {

// What is at a path; a link is not followed.
enum class EntryKind {
  Missing,
  File,
  Folder,
  Link,   // a symbolic link (on Windows any reparse point: links and junctions)
  Other,  // sockets, pipes, devices
};

EntryKind entryKind(const std::filesystem::path& path);
// Following links, as std::filesystem::is_directory and is_regular_file do.
bool isFolder(const std::filesystem::path& path);
bool isFile(const std::filesystem::path& path);
// The same, with `error` set when a link cannot be followed (a loop; not one to nothing).
bool isFile(const std::filesystem::path& path, std::error_code& error);

// The paths of the folder's entries, in no particular order; `error` set when it cannot be
// listed.
std::vector<std::filesystem::path> folderEntries(const std::filesystem::path& folder,
                                                 std::error_code& error);

// One level; false with `error` set when the folder could not be made (`error` stays clear
// when the name is taken already).
bool createFolder(const std::filesystem::path& folder, std::error_code& error);
// Every missing folder on the way.
bool createFolders(const std::filesystem::path& folder, std::error_code& error);
// A file, a link or an empty folder.
bool remove(const std::filesystem::path& path, std::error_code& error);
// Another name in the same volume; fails when the new name is taken.
bool rename(const std::filesystem::path& from, const std::filesystem::path& to,
            std::error_code& error);
// Replaces `to` when it is there.
bool copyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              std::error_code& error);
std::optional<std::uintmax_t> fileSize(const std::filesystem::path& file);

// The read-only mark (the owner's write bit on POSIX, the attribute on Windows).
bool isReadOnly(const std::filesystem::path& path);
void makeWritable(const std::filesystem::path& path);

}  // namespace platform::host_entries
