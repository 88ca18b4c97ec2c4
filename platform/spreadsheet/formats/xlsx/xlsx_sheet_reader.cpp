/*
 * Reads one worksheet part, delivered in pieces, into a SheetModel. SheetPartReader::State buffers
 * the head until the sheetData start tag is complete. It then closes the root element of that head
 * so it parses alone, and reads the row-height and column defaults from it. After that it feeds
 * only complete rows to SheetReader::readSheetData, a tree-free scan that keeps the current row
 * and column across calls. Everything after </sheetData> is buffered as the tail; finish joins
 * head and tail into one document and reads merges, views and page setup from it. Every failure
 * leaves as a runtime_error carrying the damaged-file prefix.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_sheet_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/spreadsheet/formats/file_numbers.h"
#include "platform/spreadsheet/formats/header_footer_sections.h"
#include "platform/spreadsheet/formats/xlsx/sheet_data_scanner.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"
#include "platform/spreadsheet/formats/xlsx/xml_helpers.h"
#include "platform/spreadsheet/model/column_width.h"
#include "platform/spreadsheet/model/workbook_model.h"

namespace spreadsheet::xlsx {
namespace {

[[noreturn]] void damaged(const std::string& what) {
  // Every read failure uses this message prefix, which asDamaged checks to let such errors through
  // unchanged.
  throw std::runtime_error("文件内容已损坏（" + what + "）");
}

// "AB12" -> {12, 28}; row or col 0 when that part is missing.
bool parseReference(std::string_view ref, int& row, int& col) {
  col = 0;
  row = 0;
  std::size_t i = 0;
  if (i < ref.size() && ref[i] == '$') ++i;
  for (; i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'));
       ++i) {
    // ref[i] | 0x20 lowers an upper-case letter, so 'B' and 'b' both give 2. For "AB": 1 * 26 + 2
    // = 28.
    col = col * 26 + ((ref[i] | 0x20) - 'a' + 1);
    // Checking inside the loop stops a long letter or digit run before it can overflow, and
    // rejects anything past the grid.
    if (col > kXlsxMaxCols) return false;
  }
  if (i < ref.size() && ref[i] == '$') ++i;
  for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9'; ++i) {
    row = row * 10 + (ref[i] - '0');
    if (row > kXlsxMaxRows) return false;
  }
  // Fails when anything follows the digits, so "A1:B2" is not accepted as one reference. An empty
  // text succeeds with row and col both 0.
  return i == ref.size();
}

bool isXmlSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool parseNumber(std::string_view text, double& out) {
  while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
  // from_chars accepts neither surrounding spaces nor a leading '+', so both are stripped first.
  // It does accept inf and nan spellings, which isfinite then rejects.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && stop == text.data() + text.size() && std::isfinite(out);
}

// A decimal integer; -1 when the text is none.
int toInt(std::string_view text) {
  int value = -1;
  const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A partial parse such as "12a", an overflow or an empty text all give -1, as does the text
  // "-1"; callers accept only values of 0 or more.
  return ec == std::errc() && stop == text.data() + text.size() ? value : -1;
}

std::optional<ErrorCode> errorCode(std::string_view name) {
  static constexpr ErrorCode kCodes[] = {ErrorCode::Null, ErrorCode::Div0, ErrorCode::Value,
                                         ErrorCode::Ref,  ErrorCode::Name, ErrorCode::Num,
                                         ErrorCode::NA};
  for (ErrorCode code : kCodes) {
    if (errorName(code) == name) return code;
  }
  return std::nullopt;
}

class SheetReader {
 public:
  SheetReader(const SheetContext& context, SheetModel& sheet) : ctx_(context), sheet_(sheet) {}

  // What comes before the cells and matters for reading them.
  void readHead(const pugi::xml_node& root) {
    readFormatDefaults(child(root, "sheetFormatPr"));
    readColumns(child(root, "cols"));
  }
  // What comes after the cells.
  void readTail(const pugi::xml_node& root) {
    readMerges(child(root, "mergeCells"));
    readViews(child(root, "sheetViews"));
    readPageSetup(root);
  }

  // Rows and cells, read without a tree: the bulk of every workbook. `data` holds whole
  // rows; the position carries over from one call to the next.
  void readSheetData(std::string_view data) {
    // The scanner sees only this batch, but row_, nextRow_ and nextCol_ are members reached
    // through these references, so numbering continues when the next batch arrives.
    SheetDataScanner scan(data);
    XmlTag tag;
    int& row = row_;
    int& nextRow = nextRow_;
    int& nextCol = nextCol_;
    CellText& cell = cell_;
    while (scan.next(tag)) {
      if (tag.closing) continue;
      if (tag.is("c")) {
        // A cell before any row tag has no row to fall back on.
        if (row == 0) damaged("单元格不在行中");
        std::string_view ref;
        // cell_ is reused for every cell, so its style and type are cleared before the attributes
        // are read.
        cell.style = cell.type = {};
        SheetDataScanner::forEachAttribute(tag.attributes,
                                           [&](std::string_view n, std::string_view v) {
                                             // Only one-letter attribute names are considered, and
                                             // among them only r, s and t.
                                             if (n.size() != 1) return;
                                             if (n[0] == 'r') ref = v;
                                             if (n[0] == 's') cell.style = v;
                                             if (n[0] == 't') cell.type = v;
                                           });
        // Without r, a cell takes the current row and the column after the previous cell. For
        // example, three unreferenced cells in row 4 become A4, B4 and C4.
        int cellRow = row, col = nextCol;
        if (!ref.empty()) {
          if (!parseReference(ref, cellRow, col) || col < 1) damaged("单元格地址无效");
          // A reference made only of letters keeps the current row.
          if (cellRow == 0) cellRow = row;
        }
        if (col > kXlsxMaxCols) damaged("列号超出范围");
        nextCol = col + 1;
        readCellParts(scan, tag, cell);
        storeCell(cell, cellRow, col);
      } else if (tag.is("row")) {
        RowAttributes attributes;
        SheetDataScanner::forEachAttribute(
            tag.attributes, [&](std::string_view n, std::string_view v) { attributes.take(n, v); });
        row = nextRow;
        // An unreadable r becomes -1 through toInt, which the range check below rejects.
        if (!attributes.r.empty()) row = toInt(attributes.r);
        if (row < 1 || row > kXlsxMaxRows) damaged("行号超出范围");
        nextRow = row + 1;
        nextCol = 1;
        readRowInfo(attributes, row);
        reserveCells(attributes.spans, row);
      }
    }
  }

 private:
  // spans="1:10" tells how many cells the row holds.
  void reserveCells(std::string_view spans, int row) {
    // spans="3:7" reserves five cells. A missing, malformed or out-of-range span reserves nothing,
    // since this only sizes storage ahead.
    const std::size_t colon = spans.find(':');
    if (colon == std::string_view::npos) return;
    const int first = toInt(spans.substr(0, colon));
    const int last = toInt(spans.substr(colon + 1));
    if (first >= 1 && last >= first && last <= kXlsxMaxCols) {
      sheet_.reserveRow(row, static_cast<std::size_t>(last - first + 1));
    }
  }

  StyleId style(std::string_view s) const {
    const int i = s.empty() ? 0 : toInt(s);
    // An empty s uses entry 0 of the table; an unreadable or out-of-range index gives style 0.
    return i >= 0 && static_cast<std::size_t>(i) < ctx_.cellStyles.size() ? ctx_.cellStyles[i] : 0;
  }
  StyleId style(const pugi::xml_attribute& s) const { return style(std::string_view(s.value())); }

  void readFormatDefaults(const pugi::xml_node& n) {
    if (!n) return;
    // 15 is what writers put that leave the height to the application, which computes it
    // from the Normal font; the sheet's own default (13.5 for 宋体 11) stands then.
    const auto h =
        withinRange(n.attribute("defaultRowHeight").as_double(-1), 0, kMaxRowHeightPoints);
    // A height is kept when marked custom or when it differs from 15. For example, 20 sets the
    // default, while 15 without customHeight leaves the sheet's own default.
    if (h && *h > 0 && (boolAttribute(n, "customHeight", false) || std::abs(*h - 15.0) > 1e-9)) {
      sheet_.setDefaultRowHeight(*h);
    }
    // defaultColWidth takes precedence; baseColWidth is used only when that is missing, zero or
    // out of range.
    if (auto w = storedWidth(n.attribute("defaultColWidth")); w && *w > 0) {
      sheet_.setDefaultColumnWidth(columnWidthFromStored(*w));
    } else if (auto base = withinRange(n.attribute("baseColWidth").as_double(-1), 0,
                                       kMaxColumnWidthChars)) {
      sheet_.setDefaultColumnWidth(defaultColumnWidth(*base));
    }
  }

  void readColumns(const pugi::xml_node& cols) {
    forEachElement(cols, "col", [&](const pugi::xml_node& c) {
      const int first = c.attribute("min").as_int();
      // max is clamped to the grid, so an oversized range is cut, not rejected.
      const int last = std::min(c.attribute("max").as_int(), kXlsxMaxCols);
      if (first < 1 || first > last) return;
      const std::optional<double> width = storedWidth(c.attribute("width"));
      const bool customWidth =
          width && (boolAttribute(c, "customWidth", false) ||
                    std::abs(columnWidthFromStored(*width) - sheet_.defaultColumnWidth()) > 0.005);
      const StyleId s = style(c.attribute("style"));
      const bool hidden = boolAttribute(c, "hidden", false);
      if (!customWidth && s == 0 && !hidden) return;
      // Writers often give the rest of the sheet (up to column 16384) one entry.
      if (last - first > 1024 && !customWidth && s == 0) return;
      for (int col = first; col <= last; ++col) {
        ColumnInfo& info = sheet_.column(col);
        if (customWidth) info.width = columnWidthFromStored(*width);
        info.style = s;
        info.hidden = hidden;
      }
    });
  }

  // A stored column width (padding included), when a column can be that wide: up to the
  // widest column's pixels in characters, which other writers store without truncating.
  static std::optional<double> storedWidth(const pugi::xml_attribute& a) {
    // The widest column in characters, converted to pixels, plus cell padding, converted back to
    // characters: the largest stored width accepted.
    constexpr double kWidestStored =
        (kMaxColumnWidthChars * kDigitPixels + kCellPaddingPixels) / kDigitPixels;
    return withinRange(a.as_double(-1), 0, kWidestStored);
  }

  static bool isTrue(std::string_view v) { return v == "1" || v == "true"; }

  // The attributes of <row> that matter, gathered in one pass (the first of each counts).
  struct RowAttributes {
    std::string_view r, spans, ht, customFormat, hidden, customHeight, s;
    void take(std::string_view name, std::string_view value) {
      std::string_view* slot = name == "r"              ? &r
                               : name == "spans"        ? &spans
                               : name == "ht"           ? &ht
                               : name == "customFormat" ? &customFormat
                               : name == "hidden"       ? &hidden
                               : name == "customHeight" ? &customHeight
                               : name == "s"            ? &s
                                                        : nullptr;
      // A slot still holding its default view has null data, so only the first occurrence of each
      // attribute fills it.
      if (slot && slot->data() == nullptr) *slot = value;
    }
  };

  void readRowInfo(const RowAttributes& row, int r) {
    double height = 0;
    const bool hasHeight = !row.ht.empty() && parseNumber(row.ht, height) &&
                           withinRange(height, 0, kMaxRowHeightPoints);
    const bool styled = isTrue(row.customFormat);
    const bool hidden = isTrue(row.hidden);
    // The comparison uses the default that readHead already set; a height within 0.01 of it and
    // not flagged custom is treated as the default.
    const bool tall = hasHeight && (isTrue(row.customHeight) ||
                                    std::abs(height - sheet_.defaultRowHeight()) > 0.01);
    if (!tall && !styled && !hidden) return;
    RowInfo& info = sheet_.rowInfo(r);
    if (tall) info.height = height;
    if (styled) info.style = style(row.s);
    // hidden is assigned whether true or false, since the entry exists only when one of the three
    // conditions held.
    info.hidden = hidden;
  }

  // The parts of one <c>: its style and type, the raw texts of <v> and <f>, and the
  // decoded text of an inline string.
  struct CellText {
    std::string_view style, type, value, formula;
    bool hasValue = false, hasFormula = false;
    std::string inlineText;
  };

  // Reads the content of <c>; its style and type were taken from the tag.
  static void readCellParts(SheetDataScanner& scan, const XmlTag& c, CellText& out) {
    // out is reused for every cell, so its flags and inline text are reset before the content is
    // read.
    out.hasValue = out.hasFormula = false;
    out.inlineText.clear();
    // A self-closing <c/> has no content to scan.
    if (c.empty) return;
    XmlTag tag;
    bool phonetic = false;
    while (scan.next(tag)) {
      if (tag.closing) {
        if (tag.is("c")) return;
        // Text inside rPh runs is ignored until the run closes.
        if (tag.is("rPh")) phonetic = false;
        continue;
      }
      if (tag.empty) continue;
      if (tag.is("v")) {
        out.value = scan.text();
        out.hasValue = true;
      } else if (tag.is("f")) {
        out.formula = scan.text();
        out.hasFormula = true;
      } else if (tag.is("rPh")) {
        phonetic = true;  // phonetic guide runs are not part of the text
      } else if (tag.is("t") && !phonetic) {
        appendXmlText(scan.text(), out.inlineText);
      }
    }
    // The batch holds whole rows, so reaching its end inside a cell means the cell never closes.
    damaged("单元格没有结束");
  }

  void storeCell(const CellText& c, int row, int col) {
    CellValue value;
    const std::string_view type = c.type;
    // An inline string takes its text from the t elements gathered by readCellParts, and any v is
    // ignored.
    if (sameText(type, "inlineStr")) {
      value = CellValue::text(decodeXlsxEscapes(c.inlineText));
    } else if (c.hasValue && !c.value.empty()) {
      if (type.empty() || sameText(type, "n")) {
        double number;
        if (!parseNumber(c.value, number)) damaged("数值无效");
        value = CellValue::number(number);
      } else if (sameText(type, "s")) {
        // toInt gives -1 for non-numeric text, which the bounds check rejects along with indices
        // past the table.
        const int index = toInt(c.value);
        if (index < 0 || static_cast<std::size_t>(index) >= ctx_.sharedStrings.size()) {
          damaged("共享字符串索引无效");
        }
        value = ctx_.sharedStrings[static_cast<std::size_t>(index)];
      } else if (type == "b") {
        value = CellValue::boolean(isTrue(c.value));
      } else if (type == "e") {
        // Newer errors ("#GETTING_DATA" ...) read as #N/A.
        value = CellValue::error(errorCode(c.value).value_or(ErrorCode::NA));
      } else if (const auto code = errorCode(c.value);
                 type == "str" && code && c.hasFormula && c.formula == c.value) {
        // A formula that is just an error constant: how an error is stored without "e".
        value = CellValue::error(*code);
      } else {
        std::string text;  // "str" formula results, "d" ISO dates
        appendXmlText(c.value, text);
        value = CellValue::text(decodeXlsxEscapes(text));
      }
    }
    // A cell with neither a value nor an s attribute is dropped. One with an s attribute is stored
    // even when that maps to style 0.
    if (value.isEmpty() && c.style.empty()) return;
    sheet_.store(row, col, std::move(value), style(c.style));
  }

  void readMerges(const pugi::xml_node& merges) {
    forEachElement(merges, "mergeCell", [&](const pugi::xml_node& m) {
      const std::string_view ref = m.attribute("ref").value();
      const std::size_t colon = ref.find(':');
      if (colon == std::string_view::npos) return;
      int r1, c1, r2, c2;
      if (!parseReference(ref.substr(0, colon), r1, c1) ||
          !parseReference(ref.substr(colon + 1), r2, c2) || r1 < 1 || c1 < 1 || r2 < r1 ||
          c2 < c1) {
        // Both corners must parse with row and column of at least 1, and the second must not
        // precede the first.
        damaged("合并区域无效");
      }
      const CellRange merge{{r1, c1}, {r2, c2}};
      // Each merge is charged to the context's merge-area budget before it is added; running out
      // is reported as damage.
      if (!ctx_.mergeArea.charge(merge)) damaged(MergeAreaBudget::kExceeded);
      sheet_.merges().push_back(merge);
    });
  }

  void readViews(const pugi::xml_node& views) {
    const pugi::xml_node view = child(views, "sheetView");
    // showGridLines defaults to shown; only the first sheetView is read.
    if (view) sheet_.setDisplayGridlines(boolAttribute(view, "showGridLines", true));
  }

  void readPageSetup(const pugi::xml_node& root) {
    PageSetup& p = sheet_.pageSetup();
    if (const pugi::xml_node m = child(root, "pageMargins")) {
      const auto margin = [&](const char* name, double& out) {
        // A missing or out-of-range margin keeps the value already in the page setup.
        out = withinRange(m.attribute(name).as_double(-1), 0, kMaxMarginInches).value_or(out);
      };
      margin("left", p.leftMargin);
      margin("right", p.rightMargin);
      margin("top", p.topMargin);
      margin("bottom", p.bottomMargin);
      margin("header", p.headerMargin);
      margin("footer", p.footerMargin);
    }
    if (const pugi::xml_node o = child(root, "printOptions")) {
      p.centerHorizontally = boolAttribute(o, "horizontalCentered", false);
      p.centerVertically = boolAttribute(o, "verticalCentered", false);
      p.printGridlines = boolAttribute(o, "gridLines", false);
    }
    readRowBreaks(child(root, "rowBreaks"), p.rowBreaks);
    const pugi::xml_node fit = child(child(root, "sheetPr"), "pageSetUpPr");
    const bool fitToPage = fit && boolAttribute(fit, "fitToPage", false);
    if (const pugi::xml_node s = child(root, "pageSetup")) {
      p.paperSize = intWithin(s.attribute("paperSize").as_llong(p.paperSize), 1, kMaxPaperSize)
                        .value_or(p.paperSize);
      if (std::string_view(s.attribute("orientation").value()) == "landscape") {
        p.orientation = Orientation::Landscape;
      }
      // A missing or out-of-range scale becomes 100.
      p.zoom = intWithin(s.attribute("scale").as_llong(100), kMinZoomPercent, kMaxZoomPercent)
                   .value_or(100);
      p.fitToPagesWide =
          intWithin(s.attribute("fitToWidth").as_llong(1), 0, kMaxFitToPages).value_or(1);
      p.fitToPagesTall =
          intWithin(s.attribute("fitToHeight").as_llong(1), 0, kMaxFitToPages).value_or(1);
    }
    // fitToPage clears the zoom; SheetPart writes fitToPage exactly when the zoom is empty, so the
    // two match.
    if (fitToPage) p.zoom.reset();
    if (const pugi::xml_node hf = child(root, "headerFooter")) {
      const HeaderFooterSections header =
          splitHeaderFooter(decodeXlsxEscapes(child(hf, "oddHeader").child_value()));
      const HeaderFooterSections footer =
          splitHeaderFooter(decodeXlsxEscapes(child(hf, "oddFooter").child_value()));
      p.leftHeader = header.left;
      p.centerHeader = header.center;
      p.rightHeader = header.right;
      p.leftFooter = footer.left;
      p.centerFooter = footer.center;
      p.rightFooter = footer.right;
      // scaleWithDoc is on when missing, matching the writer, which writes it only when off.
      p.scaleHeaderFooterWithSheet = hf.attribute("scaleWithDoc").as_bool(true);
    }
  }

  // Manual breaks only; a break's id is the last row of the page before it.
  static void readRowBreaks(const pugi::xml_node& breaks, std::vector<int>& rows) {
    forEachElement(breaks, "brk", [&](const pugi::xml_node& b) {
      const long long id = b.attribute("id").as_llong(-1);
      // Only manual breaks count. An id of 10 marks a break before row 11; id 0, which would break
      // before row 1, is dropped.
      if (rows.size() < kMaxManualPageBreaks && boolAttribute(b, "man", false) && id >= 1 &&
          id < kXlsxMaxRows) {
        rows.push_back(static_cast<int>(id) + 1);
      }
    });
    // Sorted and made unique, so duplicate or out-of-order breaks in the file collapse into one
    // ascending list.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }

  const SheetContext& ctx_;
  SheetModel& sheet_;
  int row_ = 0, nextRow_ = 1, nextCol_ = 1;
  CellText cell_;
};

}  // namespace

struct SheetPartReader::State {
  enum class Phase { Head, Data, Tail };
  State(const SheetContext& context, SheetModel& sheet) : reader(context, sheet) {}

  // The start tag of the root element, closed, so that the head parses on its own.
  std::string closedHead() const {
    // Processing instructions and declarations such as <?xml?> or <!-- --> are skipped to find the
    // root's start tag.
    std::size_t lt = head.find('<');
    while (lt != std::string::npos && lt + 1 < head.size() &&
           (head[lt + 1] == '?' || head[lt + 1] == '!')) {
      lt = head.find('<', lt + 1);
    }
    if (lt == std::string::npos) damaged("工作表的 XML 格式错误");
    std::size_t end = lt + 1;
    while (end < head.size() && head[end] != ' ' && head[end] != '>' && head[end] != '/' &&
           head[end] != '\n' && head[end] != '\r' && head[end] != '\t') {
      ++end;
    }
    // The name is copied with any prefix, so "<x:worksheet ..." gets "</x:worksheet>" appended
    // after the head.
    return head + "</" + head.substr(lt + 1, end - lt - 1) + ">";
  }

  static pugi::xml_node parseRoot(pugi::xml_document& doc, std::string& xml) {
    // The document parses inside the string's own buffer, so the string must live as long as the
    // returned node. Callers keep both in the same scope.
    if (!doc.load_buffer_inplace(xml.data(), xml.size())) damaged("工作表的 XML 格式错误");
    const pugi::xml_node root = child(doc, "worksheet");
    if (!root) damaged("工作表缺少 worksheet 元素");
    return root;
  }

  void startData() {
    SheetDataStart start;
    // Until the sheetData start tag is complete, head just keeps growing with each piece.
    if (!findSheetDataStart(head, start)) return;
    std::string content = head.substr(start.contentBegin);
    // head is cut just before <sheetData, and what follows its start tag becomes the data or the
    // tail.
    head.resize(start.tagBegin);
    std::string closed = closedHead();
    pugi::xml_document doc;
    reader.readHead(parseRoot(doc, closed));
    // An empty <sheetData/> has no rows, so the rest goes straight to the tail.
    if (start.empty) {
      phase = Phase::Tail;
      tail = std::move(content);
      return;
    }
    phase = Phase::Data;
    // The end tags carry the same namespace prefix as the sheetData start tag, so prefixed files
    // are matched.
    dataEnd = "</" + start.prefix + "sheetData>";
    rowEnd = "</" + start.prefix + "row>";
    data = std::move(content);
    scanData();
  }

  // Reads the whole rows gathered so far; at </sheetData> the rest is the tail.
  void scanData() {
    // The search resumes where the last one stopped, backed up by the end tag's length. An end tag
    // split across two pieces is still found, without rescanning the whole buffer.
    const std::size_t from = searchedTo > dataEnd.size() ? searchedTo - dataEnd.size() : 0;
    const std::size_t end = data.find(dataEnd, from);
    if (end != std::string::npos) {
      reader.readSheetData(std::string_view(data).substr(0, end));
      tail = data.substr(end + dataEnd.size());
      data.clear();
      phase = Phase::Tail;
      return;
    }
    // Only rows up to the last complete </row> are scanned; a partial row stays in data for the
    // next piece.
    const std::size_t lastRow = data.rfind(rowEnd);
    if (lastRow != std::string::npos) {
      const std::size_t cut = lastRow + rowEnd.size();
      reader.readSheetData(std::string_view(data).substr(0, cut));
      data.erase(0, cut);
    }
    // searchedTo is relative to data after the erase, so the next search starts near its new end.
    searchedTo = data.size();
  }

  SheetReader reader;
  Phase phase = Phase::Head;
  std::string head, data, tail;
  std::string dataEnd, rowEnd;
  std::size_t searchedTo = 0;
};

SheetPartReader::SheetPartReader(const SheetContext& context, SheetModel& sheet)
    : state_(std::make_unique<State>(context, sheet)) {}

SheetPartReader::~SheetPartReader() = default;

namespace {
// Errors of the scanner name the fault; they are reported as a damaged worksheet.
template <typename F>
void asDamaged(F&& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    // Errors already carrying the damaged-file prefix pass through. Others, such as the scanner's,
    // get the XML-format prefix with their own message appended.
    if (std::string_view(e.what()).starts_with("文件内容已损坏")) throw;
    damaged(std::string("工作表的 XML 格式错误：") + e.what());
  }
}
}  // namespace

void SheetPartReader::consume(std::string_view piece) {
  asDamaged([&] {
    State& s = *state_;
    switch (s.phase) {
      case State::Phase::Head:
        s.head.append(piece);
        s.startData();
        break;
      case State::Phase::Data:
        s.data.append(piece);
        s.scanData();
        break;
      case State::Phase::Tail:
        s.tail.append(piece);
        break;
    }
  });
}

void SheetPartReader::finish() {
  asDamaged([&] {
    State& s = *state_;
    // Ending in the Data phase means </sheetData> never arrived.
    if (s.phase == State::Phase::Data) damaged("工作表的 XML 格式错误（sheetData 没有结束）");
    // head holds everything before <sheetData and tail everything after </sheetData>, so together
    // they form a worksheet without cells.
    std::string rest = s.head + s.tail;
    pugi::xml_document doc;
    const pugi::xml_node root = State::parseRoot(doc, rest);
    // The Head phase means no sheetData was found, so readHead never ran; it runs now on the full
    // document, before readTail.
    if (s.phase == State::Phase::Head) s.reader.readHead(root);  // a sheet without cells
    s.reader.readTail(root);
  });
}

}  // namespace spreadsheet::xlsx
