#pragma once
// A fast reader of the <sheetData> element of a worksheet part: the one place of a
// workbook that holds millions of elements, read here without building a tree. Tags are
// taken apart in place; only the texts the caller keeps are copied.

#include <string>
#include <string_view>

namespace spreadsheet::xlsx {

struct XmlTag {
  std::string_view name;        // local name, without a namespace prefix
  std::string_view attributes;  // the raw text between the name and ">" or "/>"
  bool closing = false;         // </name>
  bool empty = false;           // <name/>
};

class SheetDataScanner {
 public:
  explicit SheetDataScanner(std::string_view content) : text_(content) {}

  // The next tag, skipping text, comments and processing instructions; false at the end.
  // Throws std::runtime_error on a tag that does not end.
  bool next(XmlTag& tag);
  // The raw text from here to the next tag (the content of a simple element).
  std::string_view text();

  // The value of an attribute in XmlTag::attributes; empty when missing.
  static std::string_view attribute(std::string_view attributes, std::string_view name);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Appends XML character data with its references (&amp; &#20013; ...) decoded and line ends
// normalised, as an XML parser reports it.
void appendXmlText(std::string_view raw, std::string& out);

// The start tag of <sheetData> in the beginning of a worksheet part: where it begins, where
// its content begins, whether it is empty (<sheetData/>), and its namespace prefix ("x:" or
// ""). false while the tag has not been seen whole.
struct SheetDataStart {
  std::size_t tagBegin = 0;
  std::size_t contentBegin = 0;
  bool empty = false;
  std::string prefix;
};
bool findSheetDataStart(std::string_view xml, SheetDataStart& out);

}  // namespace spreadsheet::xlsx
