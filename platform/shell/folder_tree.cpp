#include "platform/shell/folder_tree.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/shell/file_in_use.h"
#include "platform/shell/utf8_path.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

bool isBelowOrAt(const fs::path& path, const fs::path& folder) {
  const fs::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// Why a link cannot stand for a file inside `realRoot`; nullopt when it can, with `target`
// set to that file.
std::optional<TreeRemarkKind> checkLink(const fs::path& link, const fs::path& realRoot,
                                        fs::path& target) {
  std::error_code ec;
  target = fs::canonical(link, ec);
  if (ec) return TreeRemarkKind::BrokenLink;
  if (!isBelowOrAt(target, realRoot)) return TreeRemarkKind::LinkLeavesFolder;
  if (fs::is_directory(target, ec)) return TreeRemarkKind::LinkToFolder;
  if (!fs::is_regular_file(target, ec)) return TreeRemarkKind::BrokenLink;
  return std::nullopt;
}

}  // namespace

bool isFileOrNamedAfterIt(const fs::path& path, const fs::path& file) {
  const std::string name = utf8Of(path.filename());
  const std::string fileName = utf8Of(file.filename());
  if (name != fileName && !(name.starts_with(fileName + "."))) return false;
  std::error_code ec;
  return fs::equivalent(path.parent_path(), file.parent_path(), ec);
}

FolderTree listFolderTree(const fs::path& root,
                          const std::function<bool(const fs::path&)>& leaveOut) {
  FolderTree tree;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return tree;
  const fs::path realRoot = fs::canonical(root, ec);
  std::map<std::string, TreeEntry> byName;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (isLockFileName(utf8Of(path.filename())) || leaveOut(path)) continue;
    const fs::path relative = path.lexically_relative(root);
    std::string name = escapedUtf8Name(genericUtf8Of(relative));
    std::error_code entryError;
    const auto status = it->symlink_status(entryError);
    fs::path source = path;
    if (fs::is_symlink(status)) {
      if (const auto refused = checkLink(path, realRoot, source)) {
        tree.remarks.push_back({*refused, name});
        continue;
      }
      if (leaveOut(source)) continue;
    } else if (fs::is_directory(status)) {
      name += '/';
    } else if (!fs::is_regular_file(status)) {
      continue;  // sockets, pipes, devices: no results
    }
    const std::string ownName = utf8Of(path.filename());
    if (escapedUtf8Name(ownName) != ownName) {
      tree.remarks.push_back({TreeRemarkKind::NameEscaped, name});
    }
    if (byName.count(name)) {
      tree.remarks.push_back({TreeRemarkKind::NameClash, name});
      continue;
    }
    byName.emplace(name, TreeEntry{name, relative, source});
  }
  for (auto& [name, entry] : byName) tree.entries.push_back(std::move(entry));
  std::sort(tree.remarks.begin(), tree.remarks.end(),
            [](const TreeRemark& a, const TreeRemark& b) { return a.name < b.name; });
  return tree;
}

}  // namespace platform
