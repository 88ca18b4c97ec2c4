/*
 * The entry calls on POSIX, made with std::filesystem through its error-code overloads so that no
 * call throws. Kinds and the read-only mark come from symlink_status, so a link is reported as
 * itself; isFolder and isFile follow links. The boolean results mean success, with the error code
 * holding the system's reason when they are false.
 */
#include "platform/shell/host_entries.h"

namespace platform::host_entries {
namespace fs = std::filesystem;

EntryKind entryKind(const fs::path& path) {
  std::error_code ec;
  const auto status = fs::symlink_status(path, ec);
  // A status that cannot be read counts as Missing, like a path with nothing there.
  if (ec || !fs::exists(status)) return EntryKind::Missing;
  if (fs::is_symlink(status)) return EntryKind::Link;
  if (fs::is_directory(status)) return EntryKind::Folder;
  if (fs::is_regular_file(status)) return EntryKind::File;
  return EntryKind::Other;
}

bool isFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool isFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool isFile(const fs::path& path, std::error_code& error) {
  const bool file = fs::is_regular_file(path, error);
  // A path that is not there is no error here, only "not a file"; other failures, such as a link
  // loop, stay in `error`.
  if (error == std::errc::no_such_file_or_directory) error.clear();
  return file;
}

std::vector<fs::path> folderEntries(const fs::path& folder, std::error_code& error) {
  std::vector<fs::path> entries;
  // Stops at the first listing error; the entries gathered up to then are still returned.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  return entries;
}

bool createFolder(const fs::path& folder, std::error_code& error) {
  // Gives false with `error` clear when the name is already taken.
  return fs::create_directory(folder, error);
}

bool createFolders(const fs::path& folder, std::error_code& error) {
  fs::create_directories(folder, error);
  return !error;
}

bool remove(const fs::path& path, std::error_code& error) {
  // fs::remove gives false both when nothing was there and on failure; only a set error counts as
  // failure, so a missing path counts as removed.
  return fs::remove(path, error) || !error;
}

bool rename(const fs::path& from, const fs::path& to, std::error_code& error) {
  fs::rename(from, to, error);
  return !error;
}

bool copyFile(const fs::path& from, const fs::path& to, std::error_code& error) {
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
  return !error;
}

std::optional<std::uintmax_t> fileSize(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec) return std::nullopt;
  return size;
}

bool isReadOnly(const fs::path& path) {
  std::error_code ec;
  const auto perms = fs::symlink_status(path, ec).permissions();
  // Read-only means the owner lacks the write bit; an unreadable status counts as writable.
  return !ec && (perms & fs::perms::owner_write) == fs::perms::none;
}

void makeWritable(const fs::path& path) {
  std::error_code ec;
  // Adds only the owner's write bit; failures are ignored.
  fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
}

}  // namespace platform::host_entries
