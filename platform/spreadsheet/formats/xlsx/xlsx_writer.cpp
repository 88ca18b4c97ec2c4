/*
 * Checks a workbook against what an .xlsx package can hold, then writes it part by part into a zip
 * file. XlsxPackage's constructor refuses a workbook with no sheets or with bad sheet names before
 * any file exists, and it builds one SheetPart per sheet. write() opens the zip and streams each
 * part through an XmlStream. The sheets go first, then the shared strings and styles that they
 * fill. writeXlsx turns a refusal, a zip failure or a failed allocation into one platform::Error
 * that names the file.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"

#include <ctime>
#include <functional>
#include <new>
#include <vector>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_package_parts.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_shared_strings.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_sheet_part.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_styles_part.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_write_refused.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_zip_writer.h"
#include "platform/spreadsheet/formats/xlsx/xml_stream.h"
#include "platform/spreadsheet/model/utf8.h"

namespace spreadsheet::xlsx {
namespace {

// Counted in code points, not bytes: a name of 31 Chinese characters, 93 bytes in UTF-8, passes.
constexpr std::size_t kMaxSheetNameChars = 31;
// Size bounds of the parts around the sheets.
constexpr std::uint64_t kSmallPartBytes = 4096;
constexpr std::uint64_t kBytesPerSheetEntry = 1024;

void checkSheetName(const WorkbookModel& book, int index) {
  const std::string& name = book.sheet(index).name();
  // The empty check comes first, so name.front() and name.back() below always have a character.
  if (name.empty()) throw XlsxWriteRefused("工作表名称为空");
  if (codePointCount(name) > kMaxSheetNameChars) {
    throw XlsxWriteRefused("工作表名称“" + name + "”超过 31 个字符");
  }
  if (!isPlainXmlName(name)) throw XlsxWriteRefused("工作表名称含有控制字符或无效字符：" + name);
  if (name.find_first_of("[]:*?/\\") != std::string::npos) {
    throw XlsxWriteRefused("工作表名称含有不允许的字符 ( [ ] : * ? / \\ )：" + name);
  }
  if (name.front() == '\'' || name.back() == '\'') {
    throw XlsxWriteRefused("工作表名称不能以单引号开头或结尾：" + name);
  }
  // Names differ in more than letter case, as in the application.
  if (book.findSheet(name) != &book.sheet(index)) throw XlsxWriteRefused("工作表名称重复：" + name);
}

// The workbook as the package's parts, in the order they go into the file.
class XlsxPackage {
 public:
  explicit XlsxPackage(const WorkbookModel& book) : book_(book), styles_(book.styles()) {
    // This check and the name checks run before write() creates the zip, so a refused workbook
    // leaves no file behind.
    if (book.sheetCount() == 0) throw XlsxWriteRefused("工作簿中没有工作表");
    const int active = book.activeSheet();
    // An index out of range, such as -1 or 5 in a book of three sheets, falls back to the first
    // sheet.
    activeSheet_ = active >= 0 && active < book.sheetCount() ? active : 0;
    for (int i = 0; i < book.sheetCount(); ++i) checkSheetName(book, i);
    sheets_.reserve(static_cast<std::size_t>(book.sheetCount()));
    for (int i = 0; i < book.sheetCount(); ++i)
      sheets_.emplace_back(book.sheet(i), i == activeSheet_);
  }

  void write(const std::filesystem::path& path) {
    ZipPackageWriter zip(path, DeflateLevel::Fastest);
    const int sheetCount = book_.sheetCount();
    // With three sheets this is 4096 + 3 × 1024 = 7168 bytes, a bound small enough for plain zip
    // fields.
    const std::uint64_t smallPart = kSmallPartBytes + sheetCount * kBytesPerSheetEntry;
    writePart(zip, "[Content_Types].xml", smallPart,
              [&](XmlStream& xml) { writeContentTypes(xml, sheetCount); });
    writePart(zip, "_rels/.rels", smallPart,
              [&](XmlStream& xml) { writePackageRelationships(xml); });
    writePart(zip, "docProps/app.xml", smallPart,
              [&](XmlStream& xml) { writeAppProperties(xml, book_); });
    writePart(zip, "docProps/core.xml", smallPart,
              [&](XmlStream& xml) { writeCoreProperties(xml, std::time(nullptr)); });
    writePart(zip, "xl/workbook.xml", smallPart,
              [&](XmlStream& xml) { writeWorkbook(xml, book_, activeSheet_); });
    writePart(zip, "xl/_rels/workbook.xml.rels", smallPart,
              [&](XmlStream& xml) { writeWorkbookRelationships(xml, sheetCount); });
    for (int i = 0; i < sheetCount; ++i) {
      const SheetPart& sheet = sheets_[static_cast<std::size_t>(i)];
      // The bound is asked for before any of the part's bytes exist, because openPart settles the
      // zip64 choice from it.
      writePart(zip, sheetPartName(i), sheet.sizeBound(),
                [&](XmlStream& xml) { sheet.write(xml, styles_, strings_); });
    }
    // The texts and formats are known once every sheet is written.
    writePart(zip, "xl/sharedStrings.xml", strings_.sizeBound(),
              [&](XmlStream& xml) { strings_.write(xml); });
    writePart(zip, "xl/styles.xml", styles_.sizeBound(),
              [&](XmlStream& xml) { styles_.write(xml); });
    // A throw before this point leaves the ZipPackageWriter's destructor to close the zip and
    // remove the half-written file.
    zip.finish();
  }

 private:
  static void writePart(ZipPackageWriter& zip, const std::string& name, std::uint64_t sizeBound,
                        const std::function<void(XmlStream&)>& content) {
    // The bound must cover everything content writes, since the zip64 choice cannot change once
    // the part is open.
    zip.openPart(name.c_str(), ZipPackageWriter::sizeFor(sizeBound));
    XmlStream xml(zip);
    content(xml);
    // XmlStream keeps output until a chunk fills, so the last bytes reach the part only through
    // this flush, which must come before closePart.
    xml.flush();
    zip.closePart();
  }

  // Held by reference, so the workbook must outlive the package.
  const WorkbookModel& book_;
  int activeSheet_ = 0;
  std::vector<SheetPart> sheets_;
  // Built from book.styles(), handed to every sheet as it is written, and written after all
  // sheets.
  StylesPart styles_;
  SharedStrings strings_;
};

}  // namespace

void writeXlsx(const WorkbookModel& book, const std::filesystem::path& hostPath,
               const std::string& displayName) {
  // Without a display name, the path's last component is used, so ".../report.xlsx" gives
  // "report.xlsx".
  const std::string name = displayName.empty() ? hostPath.filename().string() : displayName;
  // fail always throws, so no handler falls through: after the CannotCreate case, the
  // write-failure message is never reached.
  const auto fail = [&](int number, const std::string& cause) {
    throw platform::Error(number, "无法保存文件 " + name + "：" + cause);
  };
  namespace en = platform::error_number;
  try {
    // The zip writer is destroyed, and its unfinished file removed, before any handler runs;
    // exceptions of other types pass through unchanged.
    XlsxPackage(book).write(hostPath);
  } catch (const XlsxWriteRefused& e) {
    fail(en::kApplicationDefined, e.what());
  } catch (const ZipWriteError& e) {
    if (e.kind() == ZipWriteError::Kind::CannotCreate) {
      // Only a failure to create the file counts as a path or access error; every other zip
      // failure is application-defined.
      fail(en::kPathFileAccess, "无法创建文件（路径不存在或没有写入权限）");
    }
    fail(en::kApplicationDefined, "写入压缩包失败（磁盘已满或无法写入）");
  } catch (const std::bad_alloc&) {
    fail(en::kApplicationDefined, "内存不足");
  }
}

}  // namespace spreadsheet::xlsx
