/*
 * Reads a workbook from a compound file: opens the container, picks its workbook stream, and
 * parses BIFF records through a StreamWindow over that stream. ReadFailure and std::bad_alloc from
 * any step become platform::Error, with a Chinese message naming the file. The span overload wraps
 * the bytes in a MemoryInput and takes the same path.
 */
#include "platform/spreadsheet/formats/xls/xls_reader.h"

#include <new>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xls/biff_reader.h"
#include "platform/spreadsheet/formats/xls/biff_reader_fault.h"
#include "platform/spreadsheet/formats/xls/cfb_reader.h"
#include "platform/spreadsheet/formats/xls/xls_window_reader.h"

namespace spreadsheet::xls {
namespace {

using namespace reading;

std::string describe(const ReadFailure& failure, const std::string& displayName) {
  std::string text = "无法打开文件 " + displayName + "：";
  // Damaged, and any fault value not listed, falls through to the final "damaged" text with its
  // detail.
  switch (failure.fault) {
    case ReadFault::NotExcel:
      return text + "不是有效的 Excel 文件";
    case ReadFault::Encrypted:
      return text + "文件已加密，请先在 Excel 中取消密码保护";
    case ReadFault::Unsupported:
      return text + "不支持的 Excel 文件版本（" + failure.detail + "）";
    case ReadFault::Damaged:
      break;
  }
  return text + "文件已损坏（" + failure.detail + "）";
}

CompoundFile::Stream workbookStream(const CompoundFile& file) {
  // Excel 97 and later name the stream "Workbook", Excel 5 and 95 "Book".
  if (auto stream = file.readStream("Workbook")) return std::move(*stream);
  if (auto stream = file.readStream("Book")) return std::move(*stream);
  // An encrypted .xlsx is a compound file holding the encrypted package.
  if (file.hasStream("EncryptedPackage")) failRead(ReadFault::Encrypted, "");
  failRead(ReadFault::NotExcel, "没有工作簿流");
}

}  // namespace

WorkbookModel readXlsThroughWindow(const RandomAccessInput& file, const std::string& displayName,
                                   std::size_t windowBytes) {
  try {
    const CompoundFile compound(file);
    const CompoundFile::Stream stream = workbookStream(compound);
    // The window reads the stream, and the stream reads `file`; all three stay alive until
    // readBiffWorkbook returns.
    StreamWindow window(stream, windowBytes);
    return readBiffWorkbook(window);
  } catch (const ReadFailure& failure) {
    throw platform::Error(platform::error_number::kApplicationDefined,
                          describe(failure, displayName));
  } catch (const std::bad_alloc&) {
    throw platform::Error(platform::error_number::kOutOfMemory,
                          "无法打开文件 " + displayName + "：内存不足");
  }
}

WorkbookModel readXls(const RandomAccessInput& file, const std::string& displayName) {
  return readXlsThroughWindow(file, displayName, kReadWindowBytes);
}

WorkbookModel readXls(std::span<const std::uint8_t> bytes, const std::string& displayName) {
  // The temporary MemoryInput lasts to the end of this full expression, which covers the whole
  // read.
  return readXls(MemoryInput(bytes), displayName);
}

}  // namespace spreadsheet::xls
