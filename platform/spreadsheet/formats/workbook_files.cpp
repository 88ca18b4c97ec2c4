#include "platform/spreadsheet/formats/workbook_files.h"

#include <algorithm>
#include <new>
#include <span>
#include <system_error>

#include "platform/error.h"
#include "platform/shell/file_in_use.h"
#include "platform/shell/system_error_text.h"
#include "platform/spreadsheet/formats/file_handle.h"
#include "platform/spreadsheet/formats/file_handle_sink.h"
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

[[noreturn]] void throwAccessError(const std::string& displayName, const std::error_code& err) {
  if (err == std::errc::no_space_on_device)
    throw Error(en::kDiskFull, "磁盘已满，无法保存文件: " + displayName);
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
    std::error_code error;
    file_ = FileHandle::openExisting(hostPath, FileHandle::Access::Read, error);
    if (error) {
      checkParentFolder(hostPath, displayName);
      if (error == std::errc::no_such_file_or_directory) {
        throw Error(en::kFileNotFound, "找不到文件: " + displayName);
      }
      throwAccessError(displayName, error);
    }
    const FileHandle::Status status = file_.status(error);
    if (error) throwAccessError(displayName, error);
    if (status.isFolder)
      throwAccessError(displayName, std::make_error_code(std::errc::is_a_directory));
    if (status.size > kMaxWorkbookFileBytes) {
      throw Error(en::kApplicationDefined,
                  "无法打开文件 " + displayName + "：文件太大（超过 256 MB）");
    }
    size_ = status.size;
  }

  std::uint64_t size() const override { return size_; }
  std::size_t readAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    // Fewer bytes than asked for when the file shrank while being read.
    std::error_code error;
    const std::size_t done = file_.readAt(offset, out, error);
    if (error) throwAccessError(displayName_, error);
    return done;
  }

 private:
  FileHandle file_;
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
  if (fs::is_directory(hostPath, ec)) {
    throwAccessError(displayName, std::make_error_code(std::errc::is_a_directory));
  }
  platform::throwIfFileInUse(hostPath, displayName);

  // The file is complete in the temporary file, and flushed to disk, before the target is
  // replaced.
  fs::path tempPath;
  std::error_code error;
  FileHandle temp = FileHandle::createBeside(hostPath, tempPath, error);
  if (error) throwAccessError(displayName, error);
  try {
    if (format == FileFormat::Xls) {
      // Written as it is made, the disk taking each piece while the rest is made.
      FileHandleSink sink(temp);
      xls::writeXls(book, sink);
      if ((error = sink.finish())) throwAccessError(displayName, error);
    } else {
      // The package is written by path: the file is let go for that, then opened again to
      // flush it.
      temp.close();
      xlsx::writeXlsx(book, tempPath, displayName);
      temp = FileHandle::openExisting(tempPath, FileHandle::Access::Write, error);
      if (error) throwAccessError(displayName, error);
      if ((error = temp.flush())) throwAccessError(displayName, error);
    }
    temp.close();
    if ((error = replaceFile(tempPath, hostPath))) throwAccessError(displayName, error);
  } catch (const Error& failure) {
    temp.close();
    fs::remove(tempPath, ec);
    // What the writer refuses (a sheet beyond the format's grid) names the sheet; the user
    // also needs the file.
    if (failure.description().find(displayName) != std::string::npos) throw;
    throw Error(failure.number(), failure.description() + "（文件：" + displayName + "）");
  } catch (...) {
    temp.close();
    fs::remove(tempPath, ec);
    throw;
  }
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
