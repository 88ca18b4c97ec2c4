/*
 * Scans worksheet XML by hand rather than through a full parser. next steps from tag to tag and
 * skips comments, declarations and processing instructions. text takes the raw characters up to
 * the next tag. Both advance the shared position pos_. attribute picks one quoted value out of a
 * tag's attribute text, appendXmlText decodes entities and line ends, and findSheetDataStart finds
 * where the sheetData element begins. Tag names lose any namespace prefix.
 */
#include "platform/spreadsheet/xlsx/sheet_data_scanner.h"

#include <cstring>
#include <stdexcept>

#include "platform/spreadsheet/utf8.h"

namespace spreadsheet::xlsx {
namespace {

bool isSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

// Only the part after the first colon is kept: "x:row" gives "row".
std::string_view withoutPrefix(std::string_view name) {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace

bool SheetDataScanner::next(XmlTag& tag) {
  for (;;) {
    const char* start =
        static_cast<const char*>(std::memchr(text_.data() + pos_, '<', text_.size() - pos_));
    // At the end, pos_ moves to the end of the text, so later calls keep returning false.
    if (!start) {
      pos_ = text_.size();
      return false;
    }
    pos_ = static_cast<std::size_t>(start - text_.data());
    const std::string_view rest = text_.substr(pos_);
    // Comments are matched before other "<!" forms so that they run to "-->", not to the first '>'
    // inside them.
    if (rest.starts_with("<!--")) {
      const std::size_t close = rest.find("-->");
      if (close == std::string_view::npos) throw std::runtime_error("注释没有结束");
      pos_ += close + 3;
      continue;
    }
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      const std::size_t close = rest.find('>');
      if (close == std::string_view::npos) throw std::runtime_error("标记没有结束");
      pos_ += close + 1;
      continue;
    }
    const char* gt = static_cast<const char*>(std::memchr(rest.data(), '>', rest.size()));
    if (!gt) throw std::runtime_error("标记没有结束");
    std::string_view inside = rest.substr(1, static_cast<std::size_t>(gt - rest.data()) - 1);
    // Moves past the '<', the tag's inside and the '>'.
    pos_ += inside.size() + 2;
    tag.closing = !inside.empty() && inside.front() == '/';
    if (tag.closing) inside.remove_prefix(1);
    tag.empty = !inside.empty() && inside.back() == '/';
    if (tag.empty) inside.remove_suffix(1);
    // For `<c r="A1"/>` the name is "c" and the attributes are ` r="A1"`, which keep their leading
    // space; "</row>" gives closing with name "row".
    std::size_t nameEnd = 0;
    while (nameEnd < inside.size() && !isSpace(inside[nameEnd])) ++nameEnd;
    tag.name = withoutPrefix(inside.substr(0, nameEnd));
    tag.attributes = inside.substr(nameEnd);
    return true;
  }
}

// The characters are returned undecoded and run up to the next '<', or to the end of the text when
// there is none; appendXmlText decodes them.
std::string_view SheetDataScanner::text() {
  const char* lt =
      static_cast<const char*>(std::memchr(text_.data() + pos_, '<', text_.size() - pos_));
  const std::size_t end = lt ? static_cast<std::size_t>(lt - text_.data()) : text_.size();
  const std::string_view out = text_.substr(pos_, end - pos_);
  pos_ = end;
  return out;
}

// Walks name="value" pairs. An absent name and a malformed pair both give an empty view, as does
// an empty value. For ` r="A1" t='s'` and "t` the result is "s".
std::string_view SheetDataScanner::attribute(std::string_view attributes, std::string_view name) {
  std::size_t i = 0;
  while (i < attributes.size()) {
    while (i < attributes.size() && isSpace(attributes[i])) ++i;
    const std::size_t eq = attributes.find('=', i);
    if (eq == std::string_view::npos) return {};
    std::string_view attrName = attributes.substr(i, eq - i);
    while (!attrName.empty() && isSpace(attrName.back())) attrName.remove_suffix(1);
    std::size_t q = eq + 1;
    while (q < attributes.size() && isSpace(attributes[q])) ++q;
    if (q >= attributes.size()) return {};
    const char quote = attributes[q];
    const std::size_t close = attributes.find(quote, q + 1);
    if ((quote != '"' && quote != '\'') || close == std::string_view::npos) return {};
    // Names compare with their prefix, so "x:t" does not match "t".
    if (attrName == name) return attributes.substr(q + 1, close - q - 1);
    i = close + 1;
  }
  return {};
}

void appendXmlText(std::string_view raw, std::string& out) {
  std::size_t i = 0;
  while (i < raw.size()) {
    const std::size_t special = raw.find_first_of("&\r", i);
    if (special == std::string_view::npos) {
      out.append(raw.substr(i));
      return;
    }
    out.append(raw.substr(i, special - i));
    i = special;
    if (raw[i] == '\r') {  // "\r\n" and a lone "\r" are both one line end
      out += '\n';
      i += i + 1 < raw.size() && raw[i + 1] == '\n' ? 2 : 1;
      continue;
    }
    const std::size_t semicolon = raw.find(';', i);
    // An '&' with no ';' within the next ten characters is kept as a literal '&'.
    if (semicolon == std::string_view::npos || semicolon - i > 10) {
      out += '&';
      ++i;
      continue;
    }
    const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
    if (name == "amp") {
      out += '&';
    } else if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name.size() > 1 && name[0] == '#') {
      // "&#65;" gives 65 and "&#x4E2D;" gives 0x4E2D. Only a lowercase 'x' marks hex.
      const bool hex = name[1] == 'x';
      unsigned long code = 0;
      for (char ch : name.substr(hex ? 2 : 1)) {
        const int digit = ch >= '0' && ch <= '9'          ? ch - '0'
                          : hex && ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                          : hex && ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                          : -1;
        if (digit < 0) {
          // Any character that is not a digit turns the whole reference into U+FFFD.
          code = 0xFFFD;
          break;
        }
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
      }
      appendUtf8(out, code);
    } else {
      // An unknown named entity is copied as written, ';' included.
      out.append(raw.substr(i, semicolon - i + 1));
    }
    i = semicolon + 1;
  }
}

bool findSheetDataStart(std::string_view xml, SheetDataStart& out) {
  for (std::size_t at = xml.find("sheetData"); at != std::string_view::npos;
       at = xml.find("sheetData", at + 9)) {
    std::size_t lt = at;
    while (lt > 0 && xml[lt - 1] != '<' && xml[lt - 1] != '>' && !isSpace(xml[lt - 1])) --lt;
    if (lt == 0 || xml[lt - 1] != '<' || (at != lt && xml[at - 1] != ':')) continue;
    const std::size_t after = at + 9;
    if (after < xml.size() && xml[after] != '>' && xml[after] != '/' && !isSpace(xml[after])) {
      continue;  // a longer name such as <sheetDataX>
    }
    const std::size_t gt = xml.find('>', at);
    // A start tag with no '>' after it counts as not found.
    if (gt == std::string_view::npos) return false;
    out.tagBegin = lt - 1;
    out.contentBegin = gt + 1;
    // `<sheetData/>` sets empty, and content begins just past it.
    out.empty = xml[gt - 1] == '/';
    // The prefix keeps its colon: "x:" for `<x:sheetData>`, empty without one.
    out.prefix = std::string(xml.substr(lt, at - lt));
    return true;
  }
  return false;
}

}  // namespace spreadsheet::xlsx
