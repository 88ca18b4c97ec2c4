// An HTML page saved under an ".xls" name: the application opens its first table as the
// sheet. Browsers' tolerance applies: missing end tags, upper-case tags, unquoted
// attributes, entities, and the page's charset from its <meta> (else UTF-8 or GBK).

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/spreadsheet/formats/file_numbers.h"
#include "platform/spreadsheet/formats/import/export_formats.h"
#include "platform/spreadsheet/formats/import/html_entities.h"
#include "platform/spreadsheet/formats/import/import_common.h"
#include "platform/spreadsheet/formats/import/text_decoding.h"
#include "platform/spreadsheet/formats/merge_area_budget.h"

namespace spreadsheet::import {
namespace {

// Only the first 4096 bytes are searched for a charset, so a declaration further down the page is
// not seen.
constexpr std::size_t kCharsetProbeBytes = 4096;
constexpr int kMaxSpan = 1000;  // a larger colspan/rowspan is treated as this

// Lower-cases byte by byte and keeps the length, so a position found in the lowered copy indexes
// the original text too.
std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  return out;
}

// The charset a <meta> names in the head of the page, if any.
std::string metaCharset(std::span<const std::uint8_t> bytes) {
  // The probe is lowered so "CHARSET=GBK" and "charset=gbk" match alike, and the returned name is
  // always lower case.
  const std::string head = lower(std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                                  std::min(bytes.size(), kCharsetProbeBytes)));
  // The first "charset=" anywhere in the probe is used, whether or not it sits inside a meta tag.
  const std::size_t at = head.find("charset=");
  if (at == std::string::npos) return {};
  std::size_t begin = at + 8;
  // Skips an opening quote or spaces, so content="text/html; charset=gbk" and charset="utf-8" both
  // yield the bare name.
  while (begin < head.size() && (head[begin] == '"' || head[begin] == '\'' || head[begin] == ' ')) {
    ++begin;
  }
  std::size_t end = begin;
  // The name ends at the first character that is not a letter, digit, '-' or '_', e.g.
  // charset="gb2312"> gives "gb2312".
  while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) ||
                               head[end] == '-' || head[end] == '_')) {
    ++end;
  }
  return head.substr(begin, end - begin);
}

// A byte-order mark outranks the page's own declaration; with neither, the bytes go to decodeText.
std::string decodePage(std::span<const std::uint8_t> bytes) {
  if (detectBom(bytes) != Bom::None) return decodeText(bytes);
  const std::string charset = metaCharset(bytes);
  return charset.empty() ? decodeText(bytes) : toUtf8(bytes, charset);
}

// One start or end tag as readTag reads it; a repeated attribute keeps its first value, because
// emplace does not overwrite.
struct Tag {
  std::string name;  // lower case, without "/"
  bool closing = false;
  std::map<std::string, std::string> attributes;  // names in lower case, values decoded
};

// Reads the tag that starts at page[pos] == '<'; pos ends after its '>'.
Tag readTag(const std::string& page, std::size_t& pos) {
  Tag tag;
  std::size_t i = pos + 1;
  // A '/' right after '<' marks an end tag; its name and any attributes are still read.
  if (i < page.size() && page[i] == '/') {
    tag.closing = true;
    ++i;
  }
  const auto isNameChar = [](char ch) {
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == ':' || ch == '-' || ch == '_';
  };
  std::size_t start = i;
  while (i < page.size() && isNameChar(page[i])) ++i;
  tag.name = lower(std::string_view(page).substr(start, i - start));
  for (;;) {
    // Spaces and '/' between attributes are skipped, so "<br/>" ends the same way as "<br>".
    while (i < page.size() && (std::isspace(static_cast<unsigned char>(page[i])) || page[i] == '/'))
      ++i;
    if (i >= page.size() || page[i] == '>') break;
    start = i;
    // An attribute name runs to '=', '>' or white space.
    while (i < page.size() && page[i] != '=' && page[i] != '>' &&
           !std::isspace(static_cast<unsigned char>(page[i]))) {
      ++i;
    }
    const std::string name = lower(std::string_view(page).substr(start, i - start));
    while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i]))) ++i;
    std::string value;
    if (i < page.size() && page[i] == '=') {
      ++i;
      while (i < page.size() && std::isspace(static_cast<unsigned char>(page[i]))) ++i;
      // A quoted value takes everything up to the matching quote, including '>' and line breaks;
      // an unclosed quote takes the rest of the page.
      if (i < page.size() && (page[i] == '"' || page[i] == '\'')) {
        const char quote = page[i++];
        const std::size_t close = page.find(quote, i);
        const std::size_t stop = close == std::string::npos ? page.size() : close;
        value = page.substr(i, stop - i);
        // min keeps i at the page end when the quote was never closed.
        i = std::min(stop + 1, page.size());
      } else {
        start = i;
        // An unquoted value stops at white space or '>', so width=50%> gives "50%".
        while (i < page.size() && page[i] != '>' &&
               !std::isspace(static_cast<unsigned char>(page[i]))) {
          ++i;
        }
        value = page.substr(start, i - start);
      }
    }
    // Reached only when '=' stands where a name should start; the value read for it is not kept.
    if (name.empty()) {
      ++i;  // a stray character such as '"'
      continue;
    }
    // Values are entity-decoded here, so later checks on x:num, class or style see decoded text.
    tag.attributes.emplace(name, decodeEntities(value));
  }
  // pos lands just past '>', or at the page end when the tag never closes.
  pos = std::min(i + 1, page.size());
  return tag;
}

// Class names whose CSS rule formats cells as text: .xl65 { mso-number-format:"\@"; }
std::set<std::string> textClasses(const std::string& css) {
  std::set<std::string> out;
  std::size_t pos = 0;
  // Each '{' opens a rule whose body runs to the next '}'; a rule holding both mso-number-format
  // and \@ marks every class in its selectors.
  while ((pos = css.find('{', pos)) != std::string::npos) {
    const std::size_t close = css.find('}', pos);
    if (close == std::string::npos) break;
    const std::string rule = css.substr(pos + 1, close - pos - 1);
    if (rule.find("mso-number-format") != std::string::npos &&
        rule.find("\\@") != std::string::npos) {
      // The selectors are the text between the previous '}' and this '{', e.g. "td.xl65, .xl66 "
      // gives xl65 and xl66.
      const std::size_t selectorStart =
          css.rfind('}', pos) == std::string::npos ? 0 : css.rfind('}', pos) + 1;
      const std::string selectors = css.substr(selectorStart, pos - selectorStart);
      for (std::size_t dot = selectors.find('.'); dot != std::string::npos;
           dot = selectors.find('.', dot + 1)) {
        std::size_t end = dot + 1;
        while (end < selectors.size() &&
               (std::isalnum(static_cast<unsigned char>(selectors[end])) || selectors[end] == '-' ||
                selectors[end] == '_')) {
          ++end;
        }
        out.insert(selectors.substr(dot + 1, end - dot - 1));
      }
    }
    pos = close;
  }
  return out;
}

// A case-insensitive search for the property, followed anywhere later by \@, e.g.
// style="mso-number-format:'\@'".
bool styleKeepsText(const std::string& style) {
  const std::string css = lower(style);
  const std::size_t at = css.find("mso-number-format");
  return at != std::string::npos && css.find("\\@", at) != std::string::npos;
}

// A missing, non-numeric or zero span counts as 1; "3px" is 3, and "99999" saturates at 1000
// before the clamp.
int spanAttribute(const Tag& tag, const char* name) {
  const auto it = tag.attributes.find(name);
  if (it == tag.attributes.end()) return 1;
  const long long value = leadingNumber(it->second, kMaxSpan).value_or(1);
  return std::clamp(static_cast<int>(value), 1, kMaxSpan);
}

// Collapses white space as a browser shows it; <br> has become '\n' and stays.
std::string collapseWhiteSpace(const std::string& raw) {
  std::string out;
  bool space = false;
  for (char ch : raw) {
    // '\x01' is the marker lineBreak appends: it becomes a real '\n', spaces before it are dropped
    // and white space after it is not turned into a space.
    if (ch == '\x01') {  // line break
      while (!out.empty() && out.back() == ' ') out.pop_back();
      out += '\n';
      space = false;
      continue;
    }
    // Any run of white space, source newlines included, becomes one space only between visible
    // characters, so leading and trailing space is dropped.
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f') {
      space = true;
      continue;
    }
    if (space && !out.empty() && out.back() != '\n') out += ' ';
    space = false;
    out += ch;
  }
  return out;
}

// Places cells on the sheet as parseTable reports tags. The row and column cursors skip cells
// covered by earlier row spans. Each cell's text is collected until the next cell, row or the
// table end finishes it.
class TableBuilder {
 public:
  TableBuilder(WorkbookModel& book, SheetModel& sheet, std::set<std::string> textClasses,
               std::size_t pageBytes)
      : book_(book), sheet_(sheet), textClasses_(std::move(textClasses)), mergeArea_(pageBytes) {}

  // Finishes any open cell first, since HTML lets <td> and <tr> end implicitly; row_ starts at 0,
  // so the first row is 1.
  void startRow() {
    finishCell();
    ++row_;
    col_ = 1;
    inRow_ = true;
  }

  void startCell(const Tag& tag) {
    finishCell();
    // A cell outside any <tr> opens a row itself.
    if (!inRow_) startRow();
    while (isCovered(row_, col_)) ++col_;
    // The check comes after the skip because a covered run can push col_ beyond the sheet.
    if (row_ > kXlsxMaxRows || col_ > kXlsxMaxCols) throw std::runtime_error("表格超出工作表范围");
    // The tag is kept so finishCell can read x:num, class, style and the spans when the cell ends.
    cellTag_ = tag;
    cellOpen_ = true;
    text_.clear();
  }

  void addText(std::string_view text) {
    // Text outside an open cell, such as between </td> and <td>, is dropped.
    if (cellOpen_) text_ += text;
  }
  void lineBreak() {
    if (cellOpen_) text_ += '\x01';
  }
  void endCell() { finishCell(); }
  void endRow() {
    finishCell();
    inRow_ = false;
  }
  int rows() const { return row_; }

 private:
  // Columns beyond the vector were never touched by a row span, so they are not covered.
  bool isCovered(int row, int col) const {
    return static_cast<std::size_t>(col) < coveredThrough_.size() && coveredThrough_[col] >= row;
  }

  // Rows below `row_` down to `lastRow` are covered in the columns of a row span. Cells of a
  // row only move right, so each column needs the last row it is covered to, nothing more.
  void coverBelow(int firstCol, int lastCol, int lastRow) {
    // The vector is indexed directly by column number and grows only to the widest spanned column.
    if (coveredThrough_.size() <= static_cast<std::size_t>(lastCol)) {
      coveredThrough_.resize(static_cast<std::size_t>(lastCol) + 1, 0);
    }
    for (int c = firstCol; c <= lastCol; ++c) {
      // max keeps a longer span from an earlier row when a shorter one overlaps it.
      coveredThrough_[c] = std::max(coveredThrough_[c], lastRow);
    }
  }

  // Text is kept as typed when the cell has an x:str attribute, an inline mso-number-format of \@,
  // or a class that a text rule lists.
  bool keepsText(const Tag& tag) const {
    if (tag.attributes.count("x:str")) return true;
    if (const auto style = tag.attributes.find("style"); style != tag.attributes.end()) {
      if (styleKeepsText(style->second)) return true;
    }
    if (const auto cls = tag.attributes.find("class"); cls != tag.attributes.end()) {
      std::size_t start = 0;
      const std::string& names = cls->second;
      while (start < names.size()) {
        std::size_t end = names.find(' ', start);
        if (end == std::string::npos) end = names.size();
        // Class tokens are split on single spaces, and each one is looked up in the set built from
        // the page's <style>.
        if (textClasses_.count(names.substr(start, end - start))) return true;
        start = end + 1;
      }
    }
    return false;
  }

  // Returns at once when no cell is open, so the implicit finishes in startRow, startCell and
  // endRow do no harm when repeated.
  void finishCell() {
    if (!cellOpen_) return;
    cellOpen_ = false;
    Style style;
    // <th> cells are bold and centred; keepsText may add the "@" format on top of that.
    if (cellTag_.name == "th") {
      style.font.bold = true;
      style.horizontal = HorizontalAlignment::Center;
    }
    std::string text = collapseWhiteSpace(text_);
    // x:num carries the number the exporting program meant, whatever the text shows.
    if (const auto num = cellTag_.attributes.find("x:num");
        num != cellTag_.attributes.end() && !num->second.empty()) {
      // For example, <td x:num="1234.5">1,234.50</td> stores the text "1234.5", which reads as the
      // number 1234.5.
      text = num->second;
    }
    setCellFromText(book_, sheet_, row_, col_, std::move(text), keepsText(cellTag_), style);
    const int colspan = spanAttribute(cellTag_, "colspan");
    const int rowspan = spanAttribute(cellTag_, "rowspan");
    if (colspan > 1 || rowspan > 1) {
      // A span reaching past the sheet edge is cut at kXlsxMaxRows or kXlsxMaxCols.
      const int lastRow = std::min(row_ + rowspan - 1, kXlsxMaxRows);
      const int lastCol = std::min(col_ + colspan - 1, kXlsxMaxCols);
      const CellRange merge{{row_, col_}, {lastRow, lastCol}};
      // mergeArea_, built from the page's byte count, must accept the merge before it is recorded;
      // a refusal ends the import with MergeAreaBudget::kExceeded.
      if (!mergeArea_.charge(merge)) throw std::runtime_error(MergeAreaBudget::kExceeded);
      sheet_.merges().push_back(merge);
      // Only a span reaching below this row needs covering; the columns to its right in this row
      // are passed by col_ += colspan.
      if (lastRow > row_) coverBelow(col_, lastCol, lastRow);
    }
    // col_ moves past every spanned column, e.g. a colspan=3 cell at column 2 leaves the next cell
    // at column 5.
    col_ += colspan;
  }

  WorkbookModel& book_;
  SheetModel& sheet_;
  std::set<std::string> textClasses_;
  std::vector<int> coveredThrough_;  // by column: the last row a row span from above covers
  MergeAreaBudget mergeArea_;
  // Stays 0 until the first row starts, so rows() reports the number of rows begun.
  int row_ = 0;
  int col_ = 1;
  bool inRow_ = false;
  bool cellOpen_ = false;
  Tag cellTag_;
  std::string text_;
};

// Skips to the end of a raw-text element (<script>, <style>) and returns its content.
std::string rawText(const std::string& page, const std::string& lowerPage, std::size_t& pos,
                    const std::string& name) {
  // The end tag is searched in the lowered copy, which lines up with page byte for byte, so
  // </SCRIPT> is found too.
  const std::size_t close = lowerPage.find("</" + name, pos);
  const std::size_t end = close == std::string::npos ? page.size() : close;
  std::string content = page.substr(pos, end - pos);
  // pos moves past the '>' of the end tag; with no end tag, the content and the scan both run to
  // the page end.
  pos = close == std::string::npos ? page.size() : page.find('>', close) + 1;
  // When the end tag has no '>', find returns npos and npos + 1 wraps to 0; this sends pos to the
  // page end instead.
  if (pos == 0) pos = page.size();
  return content;
}

// Scans the page once. Text between tags goes to the open cell, comments and declarations are
// skipped, and <style> bodies are gathered for text classes. Only the first top-level table is
// built, and the scan stops at its matching </table>.
WorkbookModel parseTable(const std::string& page, const std::string& displayName) {
  const std::string lowerPage = lower(page);
  std::string css;
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet(sheetNameFromFile(displayName));
  std::unique_ptr<TableBuilder> table;
  int depth = 0;  // nesting of <table> inside the first one
  std::size_t pos = 0;
  while (pos < page.size()) {
    const std::size_t lt = page.find('<', pos);
    const std::size_t textEnd = lt == std::string::npos ? page.size() : lt;
    // Text before the first table is ignored; inside it, text is entity-decoded now, and its white
    // space is collapsed when the cell ends.
    if (table && textEnd > pos) {
      table->addText(decodeEntities(std::string_view(page).substr(pos, textEnd - pos)));
    }
    if (lt == std::string::npos) break;
    pos = lt;
    // Comments are skipped whole, so a commented-out <table> is never seen.
    if (page.compare(pos, 4, "<!--") == 0) {
      const std::size_t close = page.find("-->", pos + 4);
      pos = close == std::string::npos ? page.size() : close + 3;
      continue;
    }
    // <!DOCTYPE ...>, <![if ...]> and <?xml ...?> each end at their first '>'.
    if (pos + 1 < page.size() && (page[pos + 1] == '!' || page[pos + 1] == '?')) {
      const std::size_t close = page.find('>', pos);
      pos = close == std::string::npos ? page.size() : close + 1;
      continue;
    }
    // A '<' not followed by a letter or '/' is text, as in "a < b".
    if (pos + 1 >= page.size() ||
        !(std::isalpha(static_cast<unsigned char>(page[pos + 1])) || page[pos + 1] == '/')) {
      if (table) table->addText("<");
      ++pos;
      continue;
    }
    const Tag tag = readTag(page, pos);
    // Script and style bodies are skipped raw so a '<' inside them is not read as a tag; only
    // <style> content is kept.
    if (!tag.closing && (tag.name == "style" || tag.name == "script")) {
      const std::string content = rawText(page, lowerPage, pos, tag.name);
      if (tag.name == "style") css += content;
      continue;
    }
    if (tag.name == "table") {
      if (tag.closing) {
        // The outer </table> ends the scan; a </table> seen before any table opens is ignored.
        if (table && --depth == 0) break;
      } else if (!table) {
        // Text classes come from the CSS gathered so far, so a <style> after the table starts does
        // not count.
        table = std::make_unique<TableBuilder>(book, sheet, textClasses(css), page.size());
        depth = 1;
      } else {
        ++depth;  // a nested table's text stays in the cell that holds it
      }
      continue;
    }
    if (!table) continue;
    // Inside a nested table, its text joins the enclosing cell, with a space for each nested cell
    // or row and a line break for each <br>.
    if (depth > 1) {
      if (tag.name == "br") table->lineBreak();
      if (tag.name == "td" || tag.name == "th" || tag.name == "tr") table->addText(" ");
      continue;
    }
    if (tag.name == "tr") {
      // End tags only finish early what the next <tr>, <td> or the final endRow would finish
      // anyway.
      tag.closing ? table->endRow() : table->startRow();
    } else if (tag.name == "td" || tag.name == "th") {
      tag.closing ? table->endCell() : table->startCell(tag);
    } else if (tag.name == "br") {
      table->lineBreak();
    } else if (!tag.closing && (tag.name == "p" || tag.name == "div")) {
      table->addText(" ");
    }
  }
  // A page with no <table> at all is refused; an empty table gives an empty sheet.
  if (!table) throw std::runtime_error("不是有效的 Excel 文件（网页中没有表格）");
  // Finishes the last cell when the table ends without </td> or </tr>.
  table->endRow();
  return book;
}

}  // namespace

// Decoding and table errors thrown as std::runtime_error are rethrown by failOpen as
// platform::Error naming the file; failOpen never returns, so nothing follows the catch.
WorkbookModel readHtmlTable(std::span<const std::uint8_t> bytes, const std::string& displayName) {
  try {
    return parseTable(decodePage(bytes), displayName);
  } catch (const std::runtime_error& e) {
    failOpen(displayName, e.what());
  }
}

}  // namespace spreadsheet::import
