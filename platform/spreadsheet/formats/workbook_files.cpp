#include "platform/spreadsheet/formats/workbook_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <span>

#include "platform/error.h"
#include "platform/shell/file_in_use.h"
#include "platform/shell/system_error_text.h"
#include "platform/spreadsheet/formats/file_descriptor_sink.h"
#include "platform/spreadsheet/formats/import/export_formats.h"
#include "platform/spreadsheet/formats/random_access_input.h"
#include "platform/spreadsheet/formats/xls/xls_reader.h"
#include "platform/spreadsheet/formats/xls/xls_writer.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_reader.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"
#include "platform/spreadsheet/model/large_buffer.h"

namespace spreadsheet {
namespace {

namespace fs = std::filesystem;
namespace en = platform::error_number;
using platform::Error;

// Closes a descriptor when the scope ends.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void throwAccessError(const std::string& displayName, int err) {
  if (err == ENOSPC) throw Error(en::kDiskFull, "磁盘已满，无法保存文件: " + displayName);
  throw Error(en::kPathFileAccess,
              "路径/文件访问错误: " + displayName + "（" + platform::systemErrorCause(err) + "）");
}

void checkParentFolder(const fs::path& hostPath, const std::string& displayName) {
  std::error_code ec;
  const fs::path parent = hostPath.parent_path();
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    throw Error(en::kPathNotFound, "路径不存在: " + displayName);
  }
}

// A workbook file opened for reading, its size checked.
class WorkbookFileInput final : public RandomAccessInput {
 public:
  WorkbookFileInput(const fs::path& hostPath, const std::string& displayName)
      : displayName_(displayName) {
    // Reading is not refused for a file another program holds open: it is opened read-only,
    // as the spreadsheet application opens a workbook that is in use. What is wrong with a
    // path is told only once opening it fails (a step opens hundreds of files).
    file_.fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (file_.fd < 0) {
      const int error = errno;
      checkParentFolder(hostPath, displayName);
      if (error == ENOENT) throw Error(en::kFileNotFound, "找不到文件: " + displayName);
      throwAccessError(displayName, error);
    }
    struct stat info {};
    if (::fstat(file_.fd, &info) != 0) throwAccessError(displayName, errno);
    if (S_ISDIR(info.st_mode)) throwAccessError(displayName, EISDIR);
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxWorkbookFileBytes) {
      throw Error(en::kApplicationDefined,
                  "无法打开文件 " + displayName + "：文件太大（超过 256 MB）");
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
  }

  std::uint64_t size() const override { return size_; }
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t n = ::pread(file_.fd, out.data() + done, out.size() - done,
                                static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throwAccessError(displayName_, errno);
      if (n == 0) break;  // the file shrank while being read
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

 private:
  FileDescriptor file_;
  std::string displayName_;
  std::uint64_t size_ = 0;
};

// The file's bytes, in one large buffer not zeroed first.
struct FileBytes {
  struct NotZeroed {
    std::uint8_t value;
    NotZeroed() {}  // NOLINT: left uninitialised on purpose, readAt() fills it
  };
  LargeBuffer<NotZeroed> storage;
  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(storage.data()), storage.size()};
  }
};

FileBytes readWhole(const RandomAccessInput& file) {
  FileBytes contents;
  contents.storage.resize(static_cast<std::size_t>(file.size()));
  const std::size_t read = file.readAt(
      0, {reinterpret_cast<std::uint8_t*>(contents.storage.data()), contents.storage.size()});
  contents.storage.resize(read);
  return contents;
}

std::string lowerAscii(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::uint8_t b : bytes) {
    if (b == 0) continue;  // lets UTF-16 markup read as ASCII
    out.push_back(static_cast<char>((b >= 'A' && b <= 'Z') ? b + 32 : b));
  }
  return out;
}

bool looksLikeText(std::span<const std::uint8_t> head) {
  const bool utf16 = head.size() >= 2 &&
                     ((head[0] == 0xFF && head[1] == 0xFE) || (head[0] == 0xFE && head[1] == 0xFF));
  if (utf16) return true;
  for (std::uint8_t b : head) {
    // Tab, line ends, page break and the end-of-file mark of old DOS tools.
    if (b == 0 || (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != 0x0C && b != 0x1A)) {
      return false;
    }
  }
  return true;
}

void syncFolder(const fs::path& folder) {
  FileDescriptor dir{
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd >= 0) ::fsync(dir.fd);
}

}  // namespace

ContentKind sniffContent(std::span<const std::uint8_t> bytes) {
  static const std::uint8_t kCompound[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  if (bytes.size() >= 8 && std::equal(kCompound, kCompound + 8, bytes.begin())) {
    return ContentKind::Xls;
  }
  if (bytes.size() >= 4 && bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 3 && bytes[3] == 4) {
    return ContentKind::Xlsx;
  }
  const auto head = bytes.first(std::min<std::size_t>(bytes.size(), 4096));
  if (head.empty() || !looksLikeText(head)) return ContentKind::Unknown;
  const std::string text = lowerAscii(head);
  if (text.find("urn:schemas-microsoft-com:office:spreadsheet") != std::string::npos &&
      text.find("<workbook") != std::string::npos) {
    return ContentKind::SpreadsheetMl2003;
  }
  if (text.find("<table") != std::string::npos || text.find("<html") != std::string::npos) {
    return ContentKind::HtmlTable;
  }
  return ContentKind::DelimitedText;
}

WorkbookModel readWorkbookBytes(std::span<const std::uint8_t> bytes,
                                const std::string& displayName) {
  try {
    switch (sniffContent(bytes)) {
      case ContentKind::Xls:
        return xls::readXls(bytes, displayName);
      case ContentKind::Xlsx:
        return xlsx::readXlsx(bytes, displayName);
      case ContentKind::SpreadsheetMl2003:
        return import::readSpreadsheetMl2003(bytes, displayName);
      case ContentKind::HtmlTable:
        return import::readHtmlTable(bytes, displayName);
      case ContentKind::DelimitedText:
        return import::readDelimitedText(bytes, displayName);
      case ContentKind::Unknown:
        break;
    }
  } catch (const std::bad_alloc&) {
    throw Error(en::kOutOfMemory, "内存不足，无法打开文件: " + displayName);
  }
  throw Error(en::kApplicationDefined, "无法打开文件 " + displayName + "：不是有效的 Excel 文件");
}

WorkbookModel openWorkbookFile(const fs::path& hostPath, const std::string& displayName) {
  const WorkbookFileInput file(hostPath, displayName);
  // A large .xls file is read through a window, as its records are reached; anything else,
  // and a file no larger than that window, is read whole.
  if (file.size() > xls::kReadWindowBytes) {
    std::uint8_t head[8];
    const std::size_t headBytes = file.readAt(0, head);
    if (sniffContent({head, headBytes}) == ContentKind::Xls) return xls::readXls(file, displayName);
  }
  const FileBytes contents = readWhole(file);
  return readWorkbookBytes(contents.bytes(), displayName);
}

namespace {

void saveFile(const WorkbookModel& book, FileFormat format, const fs::path& hostPath,
              const std::string& displayName) {
  checkParentFolder(hostPath, displayName);
  std::error_code ec;
  if (fs::is_directory(hostPath, ec)) throwAccessError(displayName, EISDIR);
  platform::throwIfFileInUse(hostPath, displayName);

  // The file is complete in the temporary file, and flushed to disk, before the target is
  // replaced.
  const fs::path folder = hostPath.parent_path();
  std::string pattern = (folder / ("." + hostPath.filename().string() + ".~XXXXXX")).string();
  FileDescriptor temp{::mkstemp(pattern.data())};
  if (temp.fd < 0) throwAccessError(displayName, errno);
  const fs::path tempPath = pattern;
  try {
    if (format == FileFormat::Xls) {
      // Written as it is made, the disk taking each piece while the rest is made.
      FileDescriptorSink sink(temp.fd);
      xls::writeXls(book, sink);
      if (const int error = sink.finish()) throwAccessError(displayName, error);
    } else {
      xlsx::writeXlsx(book, tempPath, displayName);
      ::close(temp.fd);
      temp.fd = ::open(tempPath.c_str(), O_RDONLY | O_CLOEXEC);
      if (temp.fd < 0) throwAccessError(displayName, errno);
      if (::fsync(temp.fd) != 0) throwAccessError(displayName, errno);
    }
    ::fchmod(temp.fd, 0644);
    if (::rename(tempPath.c_str(), hostPath.c_str()) != 0) throwAccessError(displayName, errno);
  } catch (const Error& failure) {
    fs::remove(tempPath, ec);
    // What the writer refuses (a sheet beyond the format's grid) names the sheet; the user
    // also needs the file.
    if (failure.description().find(displayName) != std::string::npos) throw;
    throw Error(failure.number(), failure.description() + "（文件：" + displayName + "）");
  } catch (...) {
    fs::remove(tempPath, ec);
    throw;
  }
  syncFolder(folder);
}

}  // namespace

void saveWorkbookFile(const WorkbookModel& book, FileFormat format, const fs::path& hostPath,
                      const std::string& displayName) {
  saveFile(book, format, hostPath, displayName);
}

std::optional<FileFormat> formatForExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; });
  if (ext == ".xls") return FileFormat::Xls;
  if (ext == ".xlsx") return FileFormat::Xlsx;
  return std::nullopt;
}

}  // namespace spreadsheet
