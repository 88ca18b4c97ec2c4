#pragma once
// A private file in the system's temporary folder: a fresh name only this user can read and
// write, removed again when the object goes. For lists handed to other programs, so that no
// fixed shared path can be read, replaced or raced by anyone else.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TemporaryFile {
 public:
  // A new empty file named "<stem>-XXXXXX<suffix>"; raises platform::Error 75 when it cannot
  // be made.
  TemporaryFile(std::string_view stem, std::string_view suffix);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Replaces the content with `names`, each ended by a NUL byte.
  void writeNullSeparated(const std::vector<std::string>& names) const;

 private:
  std::filesystem::path path_;
};

}  // namespace platform
