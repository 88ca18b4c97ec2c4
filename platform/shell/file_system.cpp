#include "platform/shell/file_system.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/shell/case_insensitive_names.h"
#include "platform/shell/file_in_use.h"
#include "platform/shell/folder_tree.h"
#include "platform/shell/host_files.h"
#include "platform/shell/utf8_path.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

std::string describe(int number) {
  switch (number) {
    case 52:
      return "文件名或文件号错误";
    case error_number::kFileNotFound:
      return "文件未找到";
    case error_number::kFileExists:
      return "文件已存在";
    case error_number::kDiskFull:
      return "磁盘已满";
    case error_number::kPermissionDenied:
      return "拒绝的权限";
    case error_number::kPathNotFound:
      return "路径未找到";
    default:
      return "路径/文件访问错误";
  }
}

[[noreturn]] void fail(int number, const std::string& shownPath) {
  throw Error(number, describe(number) + ": " + shownPath);
}

[[noreturn]] void failWith(const std::error_code& ec, const std::string& shownPath) {
  fail(host_files::errorNumberFor(ec), shownPath);
}

// The form of a path the program shows: drive paths normalised, host paths as given.
std::string shown(std::string_view path) {
  if (path.size() >= 2 && path[1] == ':') return DriveMap::normalize(path);
  return std::string(path);
}

// NTFS lists a folder by name with letter case ignored.
bool listingOrder(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(upperLetter(x)) < static_cast<unsigned char>(upperLetter(y));
  });
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || upperLetter(pattern[p]) == upperLetter(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool isReadOnly(const fs::path& host) {
  std::error_code ec;
  const auto perms = fs::symlink_status(host, ec).permissions();
  return !ec && (perms & fs::perms::owner_write) == fs::perms::none;
}

void makeWritable(const fs::path& host) {
  std::error_code ec;
  fs::permissions(host, fs::perms::owner_write, fs::perm_options::add, ec);
}

// The first failure met while deleting a tree, raised when the rest is done.
struct FirstFailure {
  int number = 0;
  std::string description;
};

// Deletes what can be deleted below `dir` and `dir` itself; remembers the first failure.
void deleteTree(const fs::path& dir, bool force, const FileSystem& files, FirstFailure& first) {
  auto note = [&](int number, const fs::path& host) {
    if (first.number == 0) first = {number, describe(number) + ": " + files.windowsPath(host)};
  };
  auto noteInUse = [&](const fs::path& host) {
    if (first.number == 0) {
      first = {error_number::kPermissionDenied, fileInUseDescription(files.windowsPath(host))};
    }
  };
  if (force) makeWritable(dir);
  std::error_code ec;
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(it->path());
  }
  if (ec) return note(host_files::errorNumberFor(ec), dir);
  for (const auto& entry : entries) {
    const auto status = fs::symlink_status(entry, ec);
    if (fs::is_directory(status)) {
      deleteTree(entry, force, files, first);
      continue;
    }
    const std::string name = utf8Of(entry.filename());
    if (isLockFileName(name)) {
      // The file it marks is named when it is met; a lock file left alone names itself.
      if (!fs::exists(entry.parent_path() / pathFromUtf8(lockedFileName(name)), ec)) {
        noteInUse(entry);
      }
      continue;
    }
    if (isFileInUse(entry)) {
      noteInUse(entry);
      continue;
    }
    if (isReadOnly(entry) && !fs::is_symlink(status)) {
      if (!force) {
        note(error_number::kPermissionDenied, entry);
        continue;
      }
      makeWritable(entry);
    }
    if (!fs::remove(entry, ec) && ec) note(host_files::errorNumberFor(ec), entry);
  }
  // A folder that keeps entries held open was noted by them already.
  if (!fs::remove(dir, ec) && ec && host_files::errorNumberFor(ec) != error_number::kFileExists) {
    note(host_files::errorNumberFor(ec), dir);
  }
}

int openOrFail(int fd, const std::error_code& ec, const std::string& shownPath) {
  if (fd < 0) failWith(ec, shownPath);
  return fd;
}

void writeAllOrFail(int fd, std::string_view data, const std::string& shownPath) {
  std::error_code ec;
  if (host_files::writeAll(fd, data, ec)) return;
  std::error_code ignored;
  host_files::close(fd, ignored);
  failWith(ec, shownPath);
}

void closeOrFail(int fd, const std::string& shownPath) {
  std::error_code ec;
  if (!host_files::close(fd, ec)) failWith(ec, shownPath);
}

}  // namespace

fs::path FileSystem::hostPath(std::string_view path) const {
  auto host = drives_.toHost(path).lexically_normal();
  // "folder/" names the folder itself.
  if (!host.has_filename() && host.has_relative_path()) host = host.parent_path();
  return host;
}

std::string FileSystem::windowsPath(const fs::path& host) const {
  return drives_.toWindows(host);
}

bool FileSystem::DriveExists(std::string_view drive) const {
  return !drive.empty() && drives_.driveExists(drive[0]);
}

bool FileSystem::FolderExists(std::string_view path) const {
  try {
    std::error_code ec;
    return fs::is_directory(hostPath(path), ec);
  } catch (const Error&) {
    return false;
  }
}

bool FileSystem::FileExists(std::string_view path) const {
  try {
    std::error_code ec;
    return fs::is_regular_file(hostPath(path), ec);
  } catch (const Error&) {
    return false;
  }
}

void FileSystem::CreateFolder(std::string_view path) const {
  const auto host = hostPath(path);
  std::error_code ec;
  if (fs::exists(fs::symlink_status(host, ec))) fail(error_number::kFileExists, shown(path));
  if (!fs::is_directory(host.parent_path(), ec)) fail(error_number::kPathNotFound, shown(path));
  if (!fs::create_directory(host, ec)) {
    if (!ec) fail(error_number::kFileExists, shown(path));  // made by another program meanwhile
    failWith(ec, shown(path));
  }
}

void FileSystem::DeleteFolder(std::string_view path, bool force) const {
  const auto host = hostPath(path);
  std::error_code ec;
  if (!fs::is_directory(fs::symlink_status(host, ec))) {
    fail(error_number::kPathNotFound, shown(path));
  }
  FirstFailure first;
  deleteTree(host, force, *this, first);
  if (first.number != 0) throw Error(first.number, first.description);
}

void FileSystem::CheckDeletable(std::string_view path, bool force) const {
  const auto host = hostPath(path);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) fail(error_number::kFileNotFound, shown(path));
  if (isFileInUse(host)) failFileInUse(shown(path));
  if (isReadOnly(host) && !force) fail(error_number::kPermissionDenied, shown(path));
}

void FileSystem::DeleteFile(std::string_view path, bool force) const {
  CheckDeletable(path, force);
  const auto host = hostPath(path);
  std::error_code ec;
  if (isReadOnly(host)) makeWritable(host);
  if (!fs::remove(host, ec) && ec) failWith(ec, shown(path));
}

void FileSystem::CopyFolder(std::string_view source, std::string_view destination, bool overwrite,
                            std::string_view leaveOut) const {
  const auto from = hostPath(source);
  const auto to = hostPath(destination);
  std::error_code ec;
  if (!fs::is_directory(from, ec)) fail(error_number::kPathNotFound, shown(source));
  fs::create_directories(to, ec);
  if (ec) failWith(ec, shown(destination));
  const fs::path leftOut = leaveOut.empty() ? fs::path() : hostPath(leaveOut);
  // Lock files belong to the program holding the original open: copied, they would mark the
  // copy as held open for good. Links are not followed out of the folder.
  const auto tree = listFolderTree(from, [&leftOut](const fs::path& path) {
    return !leftOut.empty() && isFileOrNamedAfterIt(path, leftOut);
  });
  for (const auto& entry : tree.entries) {
    const auto target = to / entry.relative;
    if (entry.isFolder()) {
      fs::create_directories(target, ec);
      if (ec) failWith(ec, windowsPath(target));
      continue;
    }
    std::error_code entryError;
    if (fs::exists(target, entryError)) {
      if (!overwrite) fail(error_number::kFileExists, windowsPath(target));
      if (isFileInUse(target)) failFileInUse(windowsPath(target));
    }
    fs::copy_file(entry.source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) failWith(ec, windowsPath(target));
  }
}

void FileSystem::CopyFile(std::string_view source, std::string_view destination) const {
  const auto from = hostPath(source);
  const auto to = hostPath(destination);
  std::error_code ec;
  if (!fs::is_regular_file(from, ec)) fail(error_number::kFileNotFound, shown(source));
  if (!fs::is_directory(to.parent_path(), ec))
    fail(error_number::kPathNotFound, shown(destination));
  if (fs::exists(to, ec) && isFileInUse(to)) failFileInUse(shown(destination));
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) failWith(ec, shown(destination));
}

void FileSystem::Rename(std::string_view from, std::string_view to) const {
  const auto source = hostPath(from);
  const auto target = hostPath(to);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(source, ec))) fail(error_number::kFileNotFound, shown(from));
  if (fs::exists(fs::symlink_status(target, ec))) fail(error_number::kFileExists, shown(to));
  if (!fs::is_directory(target.parent_path(), ec)) fail(error_number::kPathNotFound, shown(to));
  if (isFileInUse(source)) failFileInUse(shown(from));
  fs::rename(source, target, ec);
  if (ec) failWith(ec, shown(to));
}

std::uintmax_t FileSystem::FileLen(std::string_view path) const {
  const auto host = hostPath(path);
  std::error_code ec;
  const auto size = fs::file_size(host, ec);
  if (ec) fail(error_number::kFileNotFound, shown(path));
  return size;
}

std::vector<FolderFile> FileSystem::GetFolderFiles(std::string_view folder) const {
  const auto host = hostPath(folder);
  std::error_code ec;
  if (!fs::is_directory(host, ec)) fail(error_number::kPathNotFound, shown(folder));
  std::vector<std::string> names;
  for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    const bool regular = it->is_regular_file(entryError);
    // A link that leads nowhere is no file; one that cannot be followed (a loop) is an error
    // named by the entry's own path.
    if (entryError && entryError != std::errc::no_such_file_or_directory) {
      failWith(entryError, windowsPath(it->path()));
    }
    if (regular) names.push_back(utf8Of(it->path().filename()));
  }
  if (ec) failWith(ec, shown(folder));
  std::sort(names.begin(), names.end(), listingOrder);
  std::string base = shown(folder);
  if (!base.empty() && base.back() != '\\' && base.back() != '/') {
    base += base.front() == '/' ? '/' : '\\';
  }
  std::vector<FolderFile> files;
  files.reserve(names.size());
  for (auto& name : names) files.push_back({name, base + name});
  return files;
}

std::vector<std::string> FileSystem::Dir(std::string_view pattern) const {
  const auto cut = pattern.find_last_of("\\/");
  const std::string_view folder = cut == std::string_view::npos ? "" : pattern.substr(0, cut + 1);
  const std::string_view namePattern =
      cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
  std::vector<std::string> names;
  fs::path host;
  try {
    host = hostPath(folder);
  } catch (const Error&) {
    return names;
  }
  std::error_code ec;
  for (fs::directory_iterator it(host, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    auto name = utf8Of(it->path().filename());
    // Hidden files (and the lock files Office marks hidden) are not listed by Dir.
    if (name.front() == '.' || name.rfind("~$", 0) == 0) continue;
    if (wildcardMatch(namePattern, name)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), listingOrder);
  return names;
}

std::string FileSystem::GetParentFolderName(std::string_view path) {
  if (!path.empty() && path.front() == '/') {  // a host path keeps its own form
    std::string host(path);
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    const auto cut = host.find_last_of('/');
    return cut == 0 ? (host.size() > 1 ? "/" : "") : host.substr(0, cut);
  }
  std::string normal = DriveMap::normalize(path);
  const auto cut = normal.find_last_of('\\');
  if (cut == std::string::npos) return "";
  if (cut + 1 == normal.size()) return "";  // a bare root has no parent
  if (cut == 2 && normal[1] == ':') return normal.substr(0, 3);
  if (cut == 0) return "\\";
  return normal.substr(0, cut);
}

int FileSystem::OpenForAppend(std::string_view path) const {
  const auto host = hostPath(path);
  std::error_code ec;
  if (fs::exists(host, ec)) throwIfFileInUse(host, shown(path));
  std::error_code error;
  return openOrFail(host_files::openForAppend(host, error), error, shown(path));
}

void FileSystem::WriteLine(int fd, std::string_view path, std::string_view line) {
  writeAllOrFail(fd, std::string(line) + "\r\n", shown(path));
}

void FileSystem::CloseWritten(int fd, std::string_view path) {
  closeOrFail(fd, shown(path));
}

void FileSystem::WriteLines(std::string_view path, const std::vector<std::string>& lines) const {
  std::string data;
  for (const auto& line : lines) data += line + "\r\n";
  // Written whole beside the file and renamed in, so a write that fails (a full disk) leaves
  // the earlier file as it was.
  WriteFile(path, data);
}

void FileSystem::WriteFile(std::string_view path, std::string_view bytes, bool executable) const {
  const auto host = hostPath(path);
  std::error_code ec;
  if (!fs::is_directory(host.parent_path(), ec)) fail(error_number::kPathNotFound, shown(path));
  if (fs::exists(host, ec)) throwIfFileInUse(host, shown(path));
  auto temporary = host;
  temporary += ".part";
  std::error_code error;
  const int fd = openOrFail(host_files::createForWriting(temporary, error), error, shown(path));
  try {
    writeAllOrFail(fd, bytes, shown(path));
    if (executable) host_files::markExecutable(fd);
    closeOrFail(fd, shown(path));
    if (!host_files::replace(temporary, host, ec)) failWith(ec, shown(path));
  } catch (...) {
    fs::remove(temporary, ec);
    throw;
  }
}

bool FileSystem::CanOpenExclusively(std::string_view path) const {
  const auto host = hostPath(path);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) fail(error_number::kFileNotFound, shown(path));
  return !isFileInUse(host) && host_files::canOpenExclusively(host);
}

}  // namespace platform
