/*
 * Translates Windows-form paths to host paths and back, through a map from upper-case drive
 * letters to host folders. toHost picks the drive (the given letter, else currentDrive_), splits
 * the rest into components with "." and ".." resolved, rejects names holding characters Windows
 * refuses, and lets withNamesOnDisk match letter case against the disk. toWindows reverses this by
 * finding the mapped folder that a host path lies under. normalize only rewrites text and never
 * looks at the disk.
 */
#include "platform/shell/drive_map.h"

#include <vector>

#include "platform/error.h"
#include "platform/shell/case_insensitive_names.h"
#include "platform/shell/system_drives.h"
#include "platform/shell/utf8_path.h"

namespace platform {
namespace {

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

bool hasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::vector<std::string> splitComponents(std::string_view rest) {
  std::vector<std::string> parts;
  std::string current;
  auto flush = [&] {
    if (current.empty() || current == ".") {
    } else if (current == "..") {
      // A ".." with nothing left to drop is discarded, so "D:\..\a" stays on the drive as "a".
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(current);
    }
    current.clear();
  };
  for (char c : rest) {
    if (isSeparator(c)) {
      flush();
    } else {
      current.push_back(c);
    }
  }
  flush();
  return parts;
}

void checkComponent(const std::string& name) {
  for (unsigned char c : name) {
    // Bytes below 0x20 are control characters; every UTF-8 byte of a Chinese name is 0x80 or above
    // and passes.
    if (c < 0x20 || c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' ||
        c == '*') {
      throw Error(error_number::kBadFileNameOrNumber, "文件名或文件号错误: " + name);
    }
  }
}

}  // namespace

char DriveMap::normalizeLetter(char letter) {
  return (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
}

void DriveMap::map(char letter, std::filesystem::path hostFolder) {
  drives_[normalizeLetter(letter)] = std::move(hostFolder);
}

bool DriveMap::driveExists(char letter) const {
  const auto folder = hostFolder(letter);
  std::error_code ec;
  return !folder.empty() && std::filesystem::is_directory(folder, ec);
}

// A mapped folder, else the system's own drive of that letter (Windows), else none.
std::filesystem::path DriveMap::hostFolder(char letter) const {
  // map stores letters upper-cased, so "d" and "D" find the same entry.
  auto it = drives_.find(normalizeLetter(letter));
  if (it != drives_.end()) return it->second;
  return systemDriveRoot(normalizeLetter(letter)).value_or(std::filesystem::path());
}

std::string DriveMap::normalize(std::string_view path) {
  std::string prefix;
  std::string_view rest = path;
  if (hasDriveLetter(path)) {
    prefix = std::string(1, normalizeLetter(path[0])) + ":\\";
    rest = path.substr(2);
  } else if (!path.empty() && isSeparator(path[0])) {
    prefix = "\\";
  }
  std::string out = prefix;
  bool first = true;
  for (const auto& part : splitComponents(rest)) {
    if (!first) out += '\\';
    out += part;
    first = false;
  }
  return out;
}

std::filesystem::path DriveMap::toHost(std::string_view path) const {
  // A leading "/" without a drive letter is taken as a host path and is not split, checked or
  // case-matched.
  if (!path.empty() && path[0] == '/' && !hasDriveLetter(path)) {
    return pathFromUtf8(path);
  }
  // A path without a drive letter, whether "\a" or "a\b", is resolved from the root of the current
  // drive's folder.
  char letter = currentDrive_;
  std::string_view rest = path;
  if (hasDriveLetter(path)) {
    letter = normalizeLetter(path[0]);
    rest = path.substr(2);
  }
  const auto folder = hostFolder(letter);
  if (folder.empty()) {
    throw Error(error_number::kPathNotFound, std::string("路径未找到: ") + std::string(path));
  }
  const auto parts = splitComponents(rest);
  for (const auto& part : parts) checkComponent(part);
  return withNamesOnDisk(folder, parts);
}

std::string DriveMap::toWindows(const std::filesystem::path& hostPath) const {
  const std::string text = genericUtf8Of(hostPath.lexically_normal());
  // drives_ is a std::map, so drives are tried in letter order and the first whose folder holds
  // the path wins. Example: with D mapped to /srv/d, /srv/d/x/y becomes "D:\x\y" and /srv/d itself
  // becomes "D:\"; /srv/dx does not match, because the next character must be '/'.
  for (const auto& [letter, folder] : drives_) {
    std::string root = genericUtf8Of(folder.lexically_normal());
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (text == root) return std::string(1, letter) + ":\\";
    if (text.size() > root.size() && text.compare(0, root.size(), root) == 0 &&
        text[root.size()] == '/') {
      std::string rest = text.substr(root.size() + 1);
      for (char& c : rest) {
        if (c == '/') c = '\\';
      }
      return std::string(1, letter) + ":\\" + rest;
    }
  }
  // A path on one of the system's own drives (Windows) is already in its Windows form.
  if (hasDriveLetter(text) && systemDriveRoot(normalizeLetter(text[0]))) return normalize(text);
  return text;
}

}  // namespace platform
