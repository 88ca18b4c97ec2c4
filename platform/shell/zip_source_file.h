#pragma once
// A file being packed into an archive: opened for reading (others may go on using it), with
// what its zip entry records of it. POSIX and Win32 forms in posix/ and win32/.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

namespace platform {

class ZipSourceFile {
 public:
  // Opens `host`; a symbolic link that appeared since the folder was listed is not followed.
  explicit ZipSourceFile(const std::filesystem::path& host);
  ~ZipSourceFile();
  ZipSourceFile(const ZipSourceFile&) = delete;
  ZipSourceFile& operator=(const ZipSourceFile&) = delete;

  // False when it could not be opened or looked at; failureCause() says why.
  bool opened() const { return opened_; }
  // The bytes read into `buffer`, 0 at the end, -1 on a failure.
  long read(char* buffer, std::size_t size);
  // The system's cause of the last failure, in the program's words ("没有访问权限").
  const std::string& failureCause() const { return cause_; }

  std::time_t modified = 0;
  std::uint32_t unixMode = 0;  // type and permission bits, as a Unix zip records them
  bool readOnly = false;
  std::uint64_t size = 0;

 private:
  bool opened_ = false;
  std::string cause_;
  std::intptr_t handle_ = -1;  // the descriptor or HANDLE
};

}  // namespace platform
