#include <stdlib.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/shell/temporary_file.h"

namespace platform {

TemporaryFile::TemporaryFile(std::string_view stem, std::string_view suffix) {
  std::string pattern = (std::filesystem::temp_directory_path() / std::string(stem)).string() +
                        "-XXXXXX" + std::string(suffix);
  // mkstemps makes the file with mode 0600 and refuses a name that already exists.
  const int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));
  if (fd < 0) throw Error(error_number::kPathFileAccess, "无法创建临时文件: " + pattern);
  ::close(fd);
  path_ = pattern;
}

}  // namespace platform
