/*
 * Carries out the file commands of the scripting runtime on the host. Each method turns its
 * Windows-form argument into a host path through hostPath, then checks in a fixed order for the
 * cases Windows would refuse (missing, existing, read-only, in use), and only then calls
 * host_entries or host_files. Failures raise platform::Error, whose text is the message from
 * describe followed by the path as the user sees it. Whole writes go through a temporary ".part"
 * file that replaces the target, and OpenForAppend hands out a descriptor that WriteLine and
 * CloseWritten use.
 */
#include "platform/shell/file_system.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/shell/case_insensitive_names.h"
#include "platform/shell/file_in_use.h"
#include "platform/shell/folder_tree.h"
#include "platform/shell/host_entries.h"
#include "platform/shell/host_files.h"
#include "platform/shell/utf8_path.h"

namespace platform {
namespace fs = std::filesystem;
using host_entries::EntryKind;
namespace {

// Maps an error number to its message prefix; any number without its own case shares the general
// path/file access message.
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
  // Only text with ':' as its second character is normalised, so "d:/a//b" is shown as "D:\a\b"
  // while "/home/x" and "\a" keep their form.
  if (path.size() >= 2 && path[1] == ':') return DriveMap::normalize(path);
  return std::string(path);
}

// NTFS lists a folder by name with letter case ignored.
bool listingOrder(const std::string& a, const std::string& b) {
  // Upper-cased bytes compare as unsigned, so "A.txt", "b.txt" and "C.txt" sort in that order, and
  // the bytes of non-ASCII names (0x80 and above) sort after every ASCII byte.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(upperLetter(x)) < static_cast<unsigned char>(upperLetter(y));
  });
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // '?' matches any one byte, and letters match regardless of case.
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
  // Trailing '*' match an empty rest, and an empty pattern matches only an empty name.
  return p == pattern.size();
}

// The first failure met while deleting a tree, raised when the rest is done.
struct FirstFailure {
  int number = 0;
  std::string description;
};

// Deletes what can be deleted below `dir` and `dir` itself; remembers the first failure.
void deleteTree(const fs::path& dir, bool force, const FileSystem& files, FirstFailure& first) {
  auto note = [&](int number, const fs::path& host) {
    // Only the first failure is kept, so the error raised names what went wrong first.
    if (first.number == 0) first = {number, describe(number) + ": " + files.windowsPath(host)};
  };
  auto noteInUse = [&](const fs::path& host) {
    if (first.number == 0) {
      first = {error_number::kPermissionDenied, fileInUseDescription(files.windowsPath(host))};
    }
  };
  // A forced deletion makes the folder writable before its entries are listed and removed.
  if (force) host_entries::makeWritable(dir);
  std::error_code ec;
  const std::vector<fs::path> entries = host_entries::folderEntries(dir, ec);
  // A folder that cannot be listed is noted and left in place, with nothing below it removed.
  if (ec) return note(host_files::errorNumberFor(ec), dir);
  for (const auto& entry : entries) {
    const EntryKind kind = host_entries::entryKind(entry);
    if (kind == EntryKind::Folder) {
      // Sub-folders are emptied and removed depth first, and their failures land in the same
      // FirstFailure.
      deleteTree(entry, force, files, first);
      continue;
    }
    const std::string name = utf8Of(entry.filename());
    // Lock files are never deleted here, so the folder holding one is not removed either.
    if (isLockFileName(name)) {
      // The file it marks is named when it is met; a lock file left alone names itself.
      if (host_entries::entryKind(entry.parent_path() / pathFromUtf8(lockedFileName(name))) ==
          EntryKind::Missing) {
        noteInUse(entry);
      }
      continue;
    }
    if (isFileInUse(entry)) {
      noteInUse(entry);
      continue;
    }
    // A read-only entry blocks deletion unless forced; a link is removed without that check.
    if (host_entries::isReadOnly(entry) && kind != EntryKind::Link) {
      if (!force) {
        note(error_number::kPermissionDenied, entry);
        continue;
      }
      host_entries::makeWritable(entry);
    }
    std::error_code entryError;
    // A failed removal is noted, and the loop goes on with the next entry.
    if (!host_entries::remove(entry, entryError)) {
      note(host_files::errorNumberFor(entryError), entry);
    }
  }
  // A folder that keeps entries held open was noted by them already (not empty: "exists" on
  // POSIX, ERROR_DIR_NOT_EMPTY on Windows).
  if (!host_entries::remove(dir, ec) && first.number == 0) {
    note(host_files::errorNumberFor(ec), dir);
  }
}

int openOrFail(int fd, const std::error_code& ec, const std::string& shownPath) {
  // A negative descriptor means the open failed, and ec says why.
  if (fd < 0) failWith(ec, shownPath);
  return fd;
}

void writeAllOrFail(int fd, std::string_view data, const std::string& shownPath) {
  std::error_code ec;
  if (host_files::writeAll(fd, data, ec)) return;
  std::error_code ignored;
  // The descriptor is closed before the error is raised, so after a failed write the caller must
  // not close it again.
  host_files::close(fd, ignored);
  failWith(ec, shownPath);
}

void closeOrFail(int fd, const std::string& shownPath) {
  std::error_code ec;
  if (!host_files::close(fd, ec)) failWith(ec, shownPath);
}

}  // namespace

fs::path FileSystem::hostPath(std::string_view path) const {
  // lexically_normal keeps the trailing separator of a host path such as "/home/x/", which leaves
  // it with no filename; the root "/" has no relative path and is kept as it is.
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
    // An unmapped drive or a refused character makes hostPath throw, which here counts as the
    // folder not being there.
    return host_entries::isFolder(hostPath(path));
  } catch (const Error&) {
    return false;
  }
}

bool FileSystem::FileExists(std::string_view path) const {
  try {
    return host_entries::isFile(hostPath(path));
  } catch (const Error&) {
    return false;
  }
}

void FileSystem::CreateFolder(std::string_view path) const {
  const auto host = hostPath(path);
  std::error_code ec;
  // Anything already at the path gives file-exists, and a missing parent gives path-not-found,
  // because only one level is created.
  if (host_entries::entryKind(host) != EntryKind::Missing) {
    fail(error_number::kFileExists, shown(path));
  }
  if (!host_entries::isFolder(host.parent_path())) fail(error_number::kPathNotFound, shown(path));
  if (!host_entries::createFolder(host, ec)) {
    if (!ec) fail(error_number::kFileExists, shown(path));  // made by another program meanwhile
    failWith(ec, shown(path));
  }
}

void FileSystem::DeleteFolder(std::string_view path, bool force) const {
  const auto host = hostPath(path);
  if (host_entries::entryKind(host) != EntryKind::Folder) {
    fail(error_number::kPathNotFound, shown(path));
  }
  FirstFailure first;
  // deleteTree goes on past failures, so by the time it throws, much of the tree may already be
  // gone.
  deleteTree(host, force, *this, first);
  if (first.number != 0) throw Error(first.number, first.description);
}

void FileSystem::CheckDeletable(std::string_view path, bool force) const {
  const auto host = hostPath(path);
  // The order decides which error the user sees: a missing file first, then a file in use (70),
  // then a read-only file without force.
  if (!host_entries::isFile(host)) fail(error_number::kFileNotFound, shown(path));
  if (isFileInUse(host)) failFileInUse(shown(path));
  if (host_entries::isReadOnly(host) && !force) fail(error_number::kPermissionDenied, shown(path));
}

void FileSystem::DeleteFile(std::string_view path, bool force) const {
  CheckDeletable(path, force);
  const auto host = hostPath(path);
  std::error_code ec;
  // This line is reached only with force or for a file that is not read-only, so it makes a file
  // writable only in a forced deletion.
  if (host_entries::isReadOnly(host)) host_entries::makeWritable(host);
  if (!host_entries::remove(host, ec)) failWith(ec, shown(path));
}

void FileSystem::CopyFolder(std::string_view source, std::string_view destination, bool overwrite,
                            std::string_view leaveOut) const {
  const auto from = hostPath(source);
  const auto to = hostPath(destination);
  std::error_code ec;
  if (!host_entries::isFolder(from)) fail(error_number::kPathNotFound, shown(source));
  // The destination and any missing parents are created even when the source is empty.
  if (!host_entries::createFolders(to, ec)) failWith(ec, shown(destination));
  // With leaveOut empty nothing is filtered out; otherwise the filter holds for leaveOut's host
  // path and for whatever isFileOrNamedAfterIt ties to it.
  const fs::path leftOut = leaveOut.empty() ? fs::path() : hostPath(leaveOut);
  // Lock files belong to the program holding the original open: copied, they would mark the
  // copy as held open for good. Links are not followed out of the folder.
  const auto tree = listFolderTree(from, [&leftOut](const fs::path& path) {
    return !leftOut.empty() && isFileOrNamedAfterIt(path, leftOut);
  });
  // Copying stops at the first failure, and the files already copied stay.
  for (const auto& entry : tree.entries) {
    const auto target = to / entry.relative;
    if (entry.isFolder()) {
      if (!host_entries::createFolders(target, ec)) failWith(ec, windowsPath(target));
      continue;
    }
    // An existing target file is refused when overwrite is off; when it is on, it is refused only
    // while in use.
    if (host_entries::entryKind(target) != EntryKind::Missing) {
      if (!overwrite) fail(error_number::kFileExists, windowsPath(target));
      if (isFileInUse(target)) failFileInUse(windowsPath(target));
    }
    if (!host_entries::copyFile(entry.source, target, ec)) failWith(ec, windowsPath(target));
  }
}

void FileSystem::CopyFile(std::string_view source, std::string_view destination) const {
  const auto from = hostPath(source);
  const auto to = hostPath(destination);
  std::error_code ec;
  if (!host_entries::isFile(from)) fail(error_number::kFileNotFound, shown(source));
  if (!host_entries::isFolder(to.parent_path())) {
    fail(error_number::kPathNotFound, shown(destination));
  }
  // An existing destination is not refused here; only one that is in use stops the copy.
  if (host_entries::entryKind(to) != EntryKind::Missing && isFileInUse(to)) {
    failFileInUse(shown(destination));
  }
  if (!host_entries::copyFile(from, to, ec)) failWith(ec, shown(destination));
}

void FileSystem::Rename(std::string_view from, std::string_view to) const {
  const auto source = hostPath(from);
  const auto target = hostPath(to);
  std::error_code ec;
  // Checks run in this order: missing source, existing target, missing target folder, source in
  // use. The target folder is never created.
  if (host_entries::entryKind(source) == EntryKind::Missing) {
    fail(error_number::kFileNotFound, shown(from));
  }
  if (host_entries::entryKind(target) != EntryKind::Missing) {
    fail(error_number::kFileExists, shown(to));
  }
  if (!host_entries::isFolder(target.parent_path())) fail(error_number::kPathNotFound, shown(to));
  if (isFileInUse(source)) failFileInUse(shown(from));
  if (!host_entries::rename(source, target, ec)) failWith(ec, shown(to));
}

std::uintmax_t FileSystem::FileLen(std::string_view path) const {
  const auto size = host_entries::fileSize(hostPath(path));
  // A size of none is reported as file-not-found.
  if (!size) fail(error_number::kFileNotFound, shown(path));
  return *size;
}

std::vector<FolderFile> FileSystem::GetFolderFiles(std::string_view folder) const {
  const auto host = hostPath(folder);
  if (!host_entries::isFolder(host)) fail(error_number::kPathNotFound, shown(folder));
  std::error_code ec;
  const auto entries = host_entries::folderEntries(host, ec);
  if (ec) failWith(ec, shown(folder));
  std::vector<std::string> names;
  for (const auto& entry : entries) {
    std::error_code entryError;
    // A failing test on any one entry fails the whole listing.
    const bool regular = host_entries::isFile(entry, entryError);
    // A link that leads nowhere is no file; one that cannot be followed (a loop) is an error
    // named by the entry's own path.
    if (entryError) failWith(entryError, windowsPath(entry));
    if (regular) names.push_back(utf8Of(entry.filename()));
  }
  std::sort(names.begin(), names.end(), listingOrder);
  std::string base = shown(folder);
  if (!base.empty() && base.back() != '\\' && base.back() != '/') {
    // The separator added matches the path's form: "D:\a" gives "D:\a\x.txt" and "/home/a" gives
    // "/home/a/x.txt".
    base += base.front() == '/' ? '/' : '\\';
  }
  std::vector<FolderFile> files;
  files.reserve(names.size());
  for (auto& name : names) files.push_back({name, base + name});
  return files;
}

std::vector<std::string> FileSystem::Dir(std::string_view pattern) const {
  const auto cut = pattern.find_last_of("\\/");
  // The folder part keeps its trailing separator; when there is none, the folder is "" and
  // hostPath resolves it to the current drive's root, so "*.txt" lists that root.
  const std::string_view folder = cut == std::string_view::npos ? "" : pattern.substr(0, cut + 1);
  const std::string_view namePattern =
      cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
  std::vector<std::string> names;
  fs::path host;
  try {
    host = hostPath(folder);
  } catch (const Error&) {
    // A path that cannot be mapped lists nothing rather than failing.
    return names;
  }
  std::error_code ec;
  for (const auto& entry : host_entries::folderEntries(host, ec)) {
    if (!host_entries::isFile(entry)) continue;
    auto name = utf8Of(entry.filename());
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
    // Host examples: "/home/x/" gives "/home", "/x" gives "/", and "/" gives "".
    return cut == 0 ? (host.size() > 1 ? "/" : "") : host.substr(0, cut);
  }
  std::string normal = DriveMap::normalize(path);
  const auto cut = normal.find_last_of('\\');
  if (cut == std::string::npos) return "";
  if (cut + 1 == normal.size()) return "";  // a bare root has no parent
  // Examples: "D:\a\b" gives "D:\a", "D:\a" gives "D:\" with the root keeping its separator, "D:\"
  // gives "", and "\a" gives "\".
  if (cut == 2 && normal[1] == ':') return normal.substr(0, 3);
  if (cut == 0) return "\\";
  return normal.substr(0, cut);
}

int FileSystem::OpenForAppend(std::string_view path) const {
  const auto host = hostPath(path);
  // Only an existing file is checked for use. The caller writes to the returned descriptor with
  // WriteLine and closes it with CloseWritten.
  if (host_entries::entryKind(host) != EntryKind::Missing) throwIfFileInUse(host, shown(path));
  std::error_code error;
  return openOrFail(host_files::openForAppend(host, error), error, shown(path));
}

void FileSystem::WriteLine(int fd, std::string_view path, std::string_view line) {
  // Each line ends in CR LF, as Windows text files do.
  writeAllOrFail(fd, std::string(line) + "\r\n", shown(path));
}

void FileSystem::CloseWritten(int fd, std::string_view path) {
  closeOrFail(fd, shown(path));
}

void FileSystem::WriteLines(std::string_view path, const std::vector<std::string>& lines) const {
  std::string data;
  // Every line, the last one included, gets CR LF; an empty list writes an empty file.
  for (const auto& line : lines) data += line + "\r\n";
  // Written whole beside the file and renamed in, so a write that fails (a full disk) leaves
  // the earlier file as it was.
  WriteFile(path, data);
}

void FileSystem::WriteFile(std::string_view path, std::string_view bytes, bool executable) const {
  const auto host = hostPath(path);
  std::error_code ec;
  if (!host_entries::isFolder(host.parent_path())) fail(error_number::kPathNotFound, shown(path));
  if (host_entries::entryKind(host) != EntryKind::Missing) throwIfFileInUse(host, shown(path));
  // The data goes to the target's name plus ".part" and replaces the target only after a full
  // write and close.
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
    host_entries::remove(temporary, ec);
    throw;
  }
}

bool FileSystem::CanOpenExclusively(std::string_view path) const {
  const auto host = hostPath(path);
  // A missing file is an error here, not a false answer; a lock file or a holding program gives
  // false before the exclusive open is tried.
  if (!host_entries::isFile(host)) fail(error_number::kFileNotFound, shown(path));
  return !isFileInUse(host) && host_files::canOpenExclusively(host);
}

}  // namespace platform
