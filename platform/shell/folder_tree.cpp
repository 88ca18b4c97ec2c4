#include "platform/shell/folder_tree.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/shell/file_in_use.h"
#include "platform/shell/host_entries.h"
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
  // The same folder by name needs no look at the disk (which fails for long names on Windows).
  if (path.parent_path() == file.parent_path()) return true;
  std::error_code ec;
  return fs::equivalent(path.parent_path(), file.parent_path(), ec);
}

namespace {

// One folder's entries into `byName`, then each sub-folder's; names are those below `root`.
// Links are never followed into folders.
struct TreeWalk {
  const fs::path& root;
  const std::function<bool(const fs::path&)>& leaveOut;
  FolderTree& tree;
  std::map<std::string, TreeEntry> byName;
  std::optional<fs::path> realRoot;  // looked up at the first link

  void add(const fs::path& folder) {
    std::error_code ec;
    for (const fs::path& path : host_entries::folderEntries(folder, ec)) {
      if (isLockFileName(utf8Of(path.filename())) || leaveOut(path)) continue;
      const auto kind = host_entries::entryKind(path);
      addEntry(path, kind);
      if (kind == host_entries::EntryKind::Folder) add(path);
    }
  }

  void addEntry(const fs::path& path, host_entries::EntryKind kind) {
    const fs::path relative = path.lexically_relative(root);
    std::string name = escapedUtf8Name(genericUtf8Of(relative));
    fs::path source = path;
    if (kind == host_entries::EntryKind::Link) {
      if (!realRoot) {
        std::error_code ec;
        realRoot = fs::canonical(root, ec);
      }
      if (const auto refused = checkLink(path, *realRoot, source)) {
        tree.remarks.push_back({*refused, name});
        return;
      }
      if (leaveOut(source)) return;
    } else if (kind == host_entries::EntryKind::Folder) {
      name += '/';
    } else if (kind != host_entries::EntryKind::File) {
      return;  // sockets, pipes, devices: no results
    }
    const std::string ownName = utf8Of(path.filename());
    if (escapedUtf8Name(ownName) != ownName) {
      tree.remarks.push_back({TreeRemarkKind::NameEscaped, name});
    }
    if (byName.count(name)) {
      tree.remarks.push_back({TreeRemarkKind::NameClash, name});
      return;
    }
    byName.emplace(name, TreeEntry{name, relative, source});
  }
};

}  // namespace

FolderTree listFolderTree(const fs::path& root,
                          const std::function<bool(const fs::path&)>& leaveOut) {
  FolderTree tree;
  if (!host_entries::isFolder(root)) return tree;
  TreeWalk walk{root, leaveOut, tree, {}, std::nullopt};
  walk.add(root);
  for (auto& [name, entry] : walk.byName) tree.entries.push_back(std::move(entry));
  std::sort(tree.remarks.begin(), tree.remarks.end(),
            [](const TreeRemark& a, const TreeRemark& b) { return a.name < b.name; });
  return tree;
}

}  // namespace platform
