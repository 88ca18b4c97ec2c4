/*
 * Maps path parts onto the names actually on disk, matching A to Z without regard to case, so
 * Windows-form paths resolve on a case-sensitive host. withNamesOnDisk tries the exact path first,
 * then walks part by part and asks nameOnDisk to search each folder's listing with
 * sameNameIgnoringCase, which compares bytes through upperLetter.
 */
#include "platform/shell/case_insensitive_names.h"

#include <algorithm>
#include <optional>

#include "platform/shell/host_entries.h"
#include "platform/shell/utf8_path.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

bool entryExists(const fs::path& path) {
  return host_entries::entryKind(path) != host_entries::EntryKind::Missing;
}

// The name in `folder` that equals `name` but for letter case; the smallest when several do.
std::optional<std::string> nameOnDisk(const fs::path& folder, const std::string& name) {
  std::optional<std::string> found;
  std::error_code ec;
  for (const auto& entry : host_entries::folderEntries(folder, ec)) {
    std::string candidate = utf8Of(entry.filename());
    // Keeping the byte-wise smallest match makes the result the same whatever order the folder is
    // listed in.
    if (sameNameIgnoringCase(candidate, name) && (!found || candidate < *found)) {
      found = std::move(candidate);
    }
  }
  return found;
}

}  // namespace

char upperLetter(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return upperLetter(x) == upperLetter(y); });
}

fs::path withNamesOnDisk(const fs::path& folder, const std::vector<std::string>& parts) {
  fs::path exact = folder;
  for (const auto& part : parts) exact /= pathFromUtf8(part);
  if (parts.empty() || entryExists(exact)) return exact;  // the common case: one look

  fs::path path = folder;
  bool searching = true;
  for (const auto& part : parts) {
    // Example: parts {"A", "b.XLS"} under /d, which holds only /d/a/B.xls, resolve to /d/a/B.xls;
    // once a part finds no match, searching stops and every later part is appended unchanged.
    if (searching && !entryExists(path / pathFromUtf8(part))) {
      const auto found = nameOnDisk(path, part);
      searching = found.has_value();
      path /= pathFromUtf8(found.value_or(part));
      continue;
    }
    path /= pathFromUtf8(part);
  }
  return path;
}

}  // namespace platform
