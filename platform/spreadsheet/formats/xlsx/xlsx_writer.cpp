#include "platform/spreadsheet/formats/xlsx/xlsx_writer.h"

#include <xlsxwriter.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/error.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_format_cache.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"

namespace spreadsheet::xlsx {
namespace {

constexpr double kLibraryDefaultColumnWidth = 8.43;
// libxlsxwriter leaves rows of 15 points without a height; the application computes the
// height of such rows from the Normal font (13.5 for 宋体 11), so neither needs writing.
constexpr double kLibraryDefaultRowHeight = 15.0;
constexpr double kNormalFontRowHeight = 13.5;
constexpr std::size_t kMaxSheetNameChars = 31;
constexpr std::size_t kMaxHeaderFooterChars = 255;

std::size_t utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char ch : text) {
    if ((ch & 0xC0) != 0x80) ++n;
  }
  return n;
}

std::string describe(lxw_error code) {
  switch (code) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return "内存不足";
    case LXW_ERROR_CREATING_XLSX_FILE:
      return "无法创建文件（路径不存在或没有写入权限）";
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
      return "无法使用临时文件";
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return "写入压缩包失败（磁盘已满或无法写入）";
    case LXW_ERROR_SHEETNAME_LENGTH_EXCEEDED:
      return "工作表名称超过 31 个字符";
    case LXW_ERROR_INVALID_SHEETNAME_CHARACTER:
      return "工作表名称含有不允许的字符 ( [ ] : * ? / \\ )";
    case LXW_ERROR_SHEETNAME_START_END_APOSTROPHE:
      return "工作表名称不能以单引号开头或结尾";
    case LXW_ERROR_SHEETNAME_ALREADY_USED:
      return "工作表名称重复";
    case LXW_ERROR_255_STRING_LENGTH_EXCEEDED:
      return "页眉或页脚超过 255 个字符";
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
      return "单元格文本超过 32767 个字符";
    case LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE:
      return "单元格超出工作表范围";
    default:
      return std::string("写入失败（") + lxw_strerror(code) + "）";
  }
}

class XlsxFile {
 public:
  XlsxFile(const std::filesystem::path& path, std::string displayName)
      : name_(std::move(displayName)) {
    lxw_workbook_options options{};
    options.use_zip64 = LXW_TRUE;  // large sheets exceed the 4 GB limit of plain zip entries
    path_ = path.string();
    book_ = workbook_new_opt(path_.c_str(), &options);
    if (!book_) fail("内存不足");
  }
  ~XlsxFile() {
    if (book_) lxw_workbook_free(book_);
  }
  XlsxFile(const XlsxFile&) = delete;
  XlsxFile& operator=(const XlsxFile&) = delete;

  lxw_workbook* book() { return book_; }

  [[noreturn]] void fail(const std::string& cause) const {
    throw platform::Error(platform::error_number::kApplicationDefined,
                          "无法保存文件 " + name_ + "：" + cause);
  }
  void check(lxw_error code) const {
    if (code != LXW_NO_ERROR) fail(describe(code));
  }
  // Writes the file; the workbook is freed whatever the outcome.
  void close() {
    lxw_workbook* book = book_;
    book_ = nullptr;
    const lxw_error code = workbook_close(book);
    if (code == LXW_ERROR_CREATING_XLSX_FILE) {
      throw platform::Error(platform::error_number::kPathFileAccess,
                            "无法保存文件 " + name_ + "：" + describe(code));
    }
    check(code);
  }

 private:
  std::string name_;
  std::string path_;
  lxw_workbook* book_ = nullptr;
};

class SheetWriter {
 public:
  SheetWriter(XlsxFile& file, FormatCache& formats, const SheetModel& sheet, lxw_worksheet* ws)
      : file_(file), formats_(formats), sheet_(sheet), ws_(ws) {}

  void write() {
    writeColumns();
    writeRows();
    writeMerges();
    writeCells();
    writePageSetup();
    if (!sheet_.displayGridlines()) worksheet_gridlines(ws_, LXW_HIDE_ALL_GRIDLINES);
  }

 private:
  lxw_format* format(StyleId id) { return id == 0 ? nullptr : formats_.get(id); }

  void setColumns(int first, int last, double width, StyleId style, bool hidden) {
    lxw_row_col_options options{};
    options.hidden = hidden ? 1 : 0;
    file_.check(worksheet_set_column_opt(ws_, static_cast<lxw_col_t>(first - 1),
                                         static_cast<lxw_col_t>(last - 1), width, format(style),
                                         &options));
  }

  void writeColumns() {
    const double defaultWidth = sheet_.defaultColumnWidth();
    // The file has no "default width" of its own that libxlsxwriter writes, so a sheet whose
    // default differs gets it on every column range in between.
    const bool fillGaps = std::abs(defaultWidth - kLibraryDefaultColumnWidth) > 1e-9;
    int next = 1;
    for (const auto& [col, info] : sheet_.columns()) {
      if (col < 1 || col > kXlsxMaxCols) file_.fail("列号超出范围");
      if (fillGaps && col > next) setColumns(next, col - 1, defaultWidth, 0, false);
      if (info.width || info.style != 0 || info.hidden || fillGaps) {
        setColumns(col, col, info.width.value_or(defaultWidth), info.style, info.hidden);
      }
      next = col + 1;
    }
    if (fillGaps && next <= kXlsxMaxCols) setColumns(next, kXlsxMaxCols, defaultWidth, 0, false);
  }

  void writeRows() {
    const double defaultHeight = sheet_.defaultRowHeight();
    // Any other default makes libxlsxwriter give every row that height as its own.
    if (std::abs(defaultHeight - kLibraryDefaultRowHeight) > 1e-9 &&
        std::abs(defaultHeight - kNormalFontRowHeight) > 1e-9) {
      worksheet_set_default_row(ws_, defaultHeight, LXW_FALSE);
    }
    for (const auto& [row, info] : sheet_.rowInfos()) {
      if (!info.height && info.style == 0 && !info.hidden) continue;
      lxw_row_col_options options{};
      options.hidden = info.hidden ? 1 : 0;
      file_.check(worksheet_set_row_opt(ws_, static_cast<lxw_row_t>(row - 1),
                                        info.height.value_or(defaultHeight), format(info.style),
                                        &options));
    }
  }

  // libxlsxwriter writes the range's first format into every cell of it; the cells are then
  // rewritten with their own values and formats.
  void writeMerges() {
    for (const CellRange& m : sheet_.merges()) {
      if (m.first == m.last) continue;
      file_.check(worksheet_merge_range(
          ws_, static_cast<lxw_row_t>(m.first.row - 1), static_cast<lxw_col_t>(m.first.col - 1),
          static_cast<lxw_row_t>(m.last.row - 1), static_cast<lxw_col_t>(m.last.col - 1), "",
          formats_.get(sheet_.styleAt(m.first.row, m.first.col))));
      for (int r = m.first.row; r <= m.last.row; ++r) {
        for (int c = m.first.col; c <= m.last.col; ++c) {
          if (!sheet_.find(r, c)) writeBlank(r, c, sheet_.styleAt(r, c));
        }
      }
    }
  }

  void writeBlank(int row, int col, StyleId style) {
    file_.check(worksheet_write_blank(ws_, static_cast<lxw_row_t>(row - 1),
                                      static_cast<lxw_col_t>(col - 1), formats_.get(style)));
  }

  void writeCells() {
    sheet_.forEachCell([this](int row, int col, const Cell& cell) {
      const auto r = static_cast<lxw_row_t>(row - 1);
      const auto c = static_cast<lxw_col_t>(col - 1);
      lxw_format* f = formats_.get(cell.style);
      const CellValue& v = cell.value;
      switch (v.type()) {
        case CellValue::Type::Empty:
          // A cell with the default format only matters where a merge wrote another format.
          if (cell.style != 0 || inMerge(row, col)) writeBlank(row, col, cell.style);
          break;
        case CellValue::Type::Number:
          if (std::isfinite(v.asNumber())) {
            file_.check(worksheet_write_number(ws_, r, c, v.asNumber(), f));
          } else {
            writeError(r, c, ErrorCode::Num, f);
          }
          break;
        case CellValue::Type::Text:
          writeText(r, c, v, f);
          break;
        case CellValue::Type::Boolean:
          file_.check(worksheet_write_boolean(ws_, r, c, v.asBoolean() ? 1 : 0, f));
          break;
        case CellValue::Type::Error:
          writeError(r, c, v.asError(), f);
          break;
      }
    });
  }

  // libxlsxwriter escapes control characters itself but cuts a text at NUL and leaves
  // U+FFFE, U+FFFF and escape-like texts as they are; the text goes in escaped form, in
  // which nothing is left for the library to escape again. Most texts need no copy.
  void writeText(lxw_row_t r, lxw_col_t c, const CellValue& v, lxw_format* f) {
    if (!needsXlsxEscape(v.asText())) {
      file_.check(worksheet_write_string(ws_, r, c, v.asCText(), f));
    } else {
      file_.check(worksheet_write_string(ws_, r, c, escapeXlsxText(v.asText()).c_str(), f));
    }
  }

  // libxlsxwriter has no error cells: an error is stored as the formula that is just that
  // error constant, with the error as its cached result, which every reader evaluates alike.
  void writeError(lxw_row_t r, lxw_col_t c, ErrorCode code, lxw_format* f) {
    const std::string name(errorName(code));
    file_.check(worksheet_write_formula_str(ws_, r, c, name.c_str(), f, name.c_str()));
  }

  bool inMerge(int row, int col) const {
    for (const CellRange& m : sheet_.merges()) {
      if (m.contains(row, col)) return true;
    }
    return false;
  }

  static void appendSection(std::string& out, const char* code, const std::string& text) {
    if (!text.empty()) out += code + text;
  }

  void setHeaderFooter(bool header, const std::string& left, const std::string& center,
                       const std::string& right) {
    std::string text;
    appendSection(text, "&L", left);
    appendSection(text, "&C", center);
    appendSection(text, "&R", right);
    if (text.empty()) return;
    if (utf8Length(text) > kMaxHeaderFooterChars)
      file_.fail(describe(LXW_ERROR_255_STRING_LENGTH_EXCEEDED));
    if (needsXlsxEscape(text)) text = escapeXlsxText(text);
    file_.check(header ? worksheet_set_header(ws_, text.c_str())
                       : worksheet_set_footer(ws_, text.c_str()));
  }

  void writePageSetup() {
    const PageSetup& p = sheet_.pageSetup();
    worksheet_set_paper(ws_, static_cast<uint8_t>(p.paperSize));
    if (p.orientation == Orientation::Landscape) {
      worksheet_set_landscape(ws_);
    } else {
      worksheet_set_portrait(ws_);
    }
    if (!p.zoom) {
      worksheet_fit_to_pages(ws_, static_cast<uint16_t>(p.fitToPagesWide),
                             static_cast<uint16_t>(p.fitToPagesTall));
    } else if (*p.zoom != 100) {
      worksheet_set_print_scale(ws_, static_cast<uint16_t>(*p.zoom));
    }
    worksheet_set_margins(ws_, p.leftMargin, p.rightMargin, p.topMargin, p.bottomMargin);
    setHeaderFooter(true, p.leftHeader, p.centerHeader, p.rightHeader);
    setHeaderFooter(false, p.leftFooter, p.centerFooter, p.rightFooter);
    // Set after the header and footer, which reset them to the default without options.
    ws_->margin_header = p.headerMargin;
    ws_->margin_footer = p.footerMargin;
    if (p.centerHorizontally) worksheet_center_horizontally(ws_);
    if (p.centerVertically) worksheet_center_vertically(ws_);
    if (p.printTitleRows) {
      file_.check(worksheet_repeat_rows(ws_, static_cast<lxw_row_t>(p.printTitleRows->first - 1),
                                        static_cast<lxw_row_t>(p.printTitleRows->last - 1)));
    }
    if (p.printArea) {
      const CellRange& a = *p.printArea;
      file_.check(worksheet_print_area(
          ws_, static_cast<lxw_row_t>(a.first.row - 1), static_cast<lxw_col_t>(a.first.col - 1),
          static_cast<lxw_row_t>(a.last.row - 1), static_cast<lxw_col_t>(a.last.col - 1)));
    }
  }

  XlsxFile& file_;
  FormatCache& formats_;
  const SheetModel& sheet_;
  lxw_worksheet* ws_;
};

}  // namespace

void writeXlsx(const WorkbookModel& book, const std::filesystem::path& hostPath,
               const std::string& displayName) {
  XlsxFile file(hostPath, displayName.empty() ? hostPath.filename().string() : displayName);
  if (book.sheetCount() == 0) file.fail("工作簿中没有工作表");
  applyDefaultFont(file.book(), book.styles().defaultStyle().font);
  FormatCache formats(file.book(), book.styles());
  for (int i = 0; i < book.sheetCount(); ++i) {
    const SheetModel& sheet = book.sheet(i);
    if (utf8Length(sheet.name()) > kMaxSheetNameChars) {
      file.fail("工作表名称“" + sheet.name() + "”超过 31 个字符");
    }
    if (!isPlainXmlName(sheet.name()))
      file.fail("工作表名称含有控制字符或无效字符：" + sheet.name());
    const lxw_error nameCheck = workbook_validate_sheet_name(file.book(), sheet.name().c_str());
    if (nameCheck != LXW_NO_ERROR) file.fail(describe(nameCheck) + "：" + sheet.name());
    lxw_worksheet* ws = workbook_add_worksheet(file.book(), sheet.name().c_str());
    if (!ws) file.fail("无法添加工作表 " + sheet.name());
    SheetWriter(file, formats, sheet, ws).write();
    if (i == book.activeSheet()) worksheet_activate(ws);
  }
  file.close();
}

}  // namespace spreadsheet::xlsx
