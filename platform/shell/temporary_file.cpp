/*
 * Gives the temporary file its removal when the object ends and writes a NUL-separated name list
 * into it.
 */
#include "platform/shell/temporary_file.h"

#include <fstream>

#include "platform/error.h"
#include "platform/shell/utf8_path.h"

namespace platform {

TemporaryFile::~TemporaryFile() {
  // Going through an error_code keeps a failed or already gone removal from throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

void TemporaryFile::writeNullSeparated(const std::vector<std::string>& names) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  // {"a", "bc"} becomes the five bytes a, NUL, b, c, NUL.
  for (const auto& name : names) out << name << '\0';
  // Closing first flushes, so a failed last write shows in the stream state checked next.
  out.close();
  if (!out) throw Error(error_number::kPathFileAccess, "无法写入临时文件: " + utf8Of(path_));
}

}  // namespace platform
