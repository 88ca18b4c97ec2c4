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
  bool is(std::string_view local) const;
};

class SheetDataScanner {
 public:
  explicit SheetDataScanner(std::string_view content) : text_(content) {}

  // The next tag, skipping text, comments and processing instructions; false at the end.
  // Throws std::runtime_error on a tag that does not end.
  bool next(XmlTag& tag);
  // The raw text from here to the next tag (the content of a simple element).
  std::string_view text();

  // Calls f(name, value) for each attribute in XmlTag::attributes, in one pass; stops at
  // text that is no attribute.
  template <typename F>
  static void forEachAttribute(std::string_view attributes, F&& f);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

namespace scanning {
inline bool isSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}
}  // namespace scanning

// Equality of two short texts without a call to memcmp (names and types in sheet data are a
// byte or a few).
inline bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

inline bool XmlTag::is(std::string_view local) const {
  return sameText(name, local);
}

template <typename F>
void SheetDataScanner::forEachAttribute(std::string_view attributes, F&& f) {
  const char* p = attributes.data();
  const char* const end = p + attributes.size();
  for (;;) {
    while (p < end && scanning::isSpace(*p)) ++p;
    const char* name = p;
    while (p < end && *p != '=' && !scanning::isSpace(*p)) ++p;
    const char* nameEnd = p;
    while (p < end && scanning::isSpace(*p)) ++p;
    if (p >= end || *p != '=') return;
    ++p;
    while (p < end && scanning::isSpace(*p)) ++p;
    if (p >= end || (*p != '"' && *p != '\'')) return;
    const char quote = *p++;
    const char* value = p;
    while (p < end && *p != quote) ++p;
    if (p >= end) return;
    f(std::string_view(name, static_cast<std::size_t>(nameEnd - name)),
      std::string_view(value, static_cast<std::size_t>(p - value)));
    ++p;
  }
}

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
