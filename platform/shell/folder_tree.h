#pragma once
// What a folder holds when it is packed or copied as a whole: its files and sub-folders under
// names that are valid UTF-8, and nothing from outside it. A symbolic link is never followed
// out of the folder: a link to a file inside stands for that file under the link's own name;
// any other link is left out and remarked on, as are names that had to be escaped or clash.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Why an entry is left out, or kept under another name.
enum class TreeRemarkKind {
  LinkLeavesFolder,  // a symbolic link to something outside the folder: left out
  BrokenLink,        // a symbolic link to nothing, or in a loop: left out
  LinkToFolder,      // a symbolic link to a folder: left out (its files are listed where they are)
  NameEscaped,       // a name whose bytes are no UTF-8: kept under its escaped name
  NameClash,         // a name that, escaped, is another entry's: left out
};

struct TreeRemark {
  TreeRemarkKind kind;
  std::string name;  // "/"-separated below the folder, valid UTF-8
};

struct TreeEntry {
  std::string name;                // "/"-separated, valid UTF-8; a folder's ends in "/"
  std::filesystem::path relative;  // the entry's own path below the folder, as on disk
  std::filesystem::path source;    // what to read: the file, or the file a link inside names
  bool isFolder() const { return !name.empty() && name.back() == '/'; }
};

struct FolderTree {
  std::vector<TreeEntry> entries;  // in name order
  std::vector<TreeRemark> remarks;
};

// Every sub-folder and plain file below `root` (empty when `root` is no folder), leaving out
// spreadsheet programs' lock files and every path for which `leaveOut` is true.
FolderTree listFolderTree(const std::filesystem::path& root,
                          const std::function<bool(const std::filesystem::path&)>& leaveOut);

// Whether `path` is `file` or a file named after it in the same folder ("包.zip.~old",
// "包.zip.part"): an archive and the forms it takes while it is written or set aside.
bool isFileOrNamedAfterIt(const std::filesystem::path& path, const std::filesystem::path& file);

// `name` with every byte that is not part of a well-formed UTF-8 sequence written as "%XX".
std::string escapedUtf8Name(const std::string& name);

}  // namespace platform
