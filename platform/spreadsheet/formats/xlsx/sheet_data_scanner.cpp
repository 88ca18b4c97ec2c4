/*
 * Scans sheet data with a position that only moves forward. next() jumps to each '<', skips
 * comments, processing instructions and declarations, and splits a tag into its local name and raw
 * attribute text as views into the text. text() returns the bytes up to the next '<'.
 * appendXmlText decodes character data into the caller's string. findSheetDataStart locates the
 * <sheetData> start tag, so that the scanner can be given the content that follows it.
 */
#include "platform/spreadsheet/formats/xlsx/sheet_data_scanner.h"

#include <cstring>
#include <stdexcept>

#include "platform/spreadsheet/model/utf8.h"

namespace spreadsheet::xlsx {
namespace {

using scanning::isSpace;

// The first `ch` in [p, end), or nullptr. Most distances in sheet data are a few bytes,
// where a plain loop beats a call to memchr.
const char* findChar(const char* p, const char* end, char ch) {
  const char* near = end - p > 32 ? p + 32 : end;
  for (; p < near; ++p) {
    if (*p == ch) return p;
  }
  // After the loop p equals `near`; memchr only searches the rest of a span longer than 32 bytes.
  return p < end ? static_cast<const char*>(std::memchr(p, ch, static_cast<std::size_t>(end - p)))
                 : nullptr;
}

}  // namespace

bool SheetDataScanner::next(XmlTag& tag) {
  const char* const end = text_.data() + text_.size();
  for (;;) {
    const char* start = findChar(text_.data() + pos_, end, '<');
    if (!start) {
      pos_ = text_.size();
      return false;
    }
    pos_ = static_cast<std::size_t>(start - text_.data());
    const std::string_view rest = text_.substr(pos_);
    // A second byte other than '!' or '?' means an element tag; a '<' that is the last byte falls
    // through to the final throw.
    if (rest.size() > 1 && rest[1] != '!' && rest[1] != '?') {
      const char* gt = findChar(start + 1, end, '>');
      if (!gt) throw std::runtime_error("标记没有结束");
      const char* nameBegin = start + 1;
      const char* tagEnd = gt;
      tag.closing = *nameBegin == '/';
      if (tag.closing) ++nameBegin;
      // For <c r="A1"/> the byte before '>' is '/', so tagEnd steps back and the '/' stays out of
      // the attribute text.
      tag.empty = tagEnd > nameBegin && tagEnd[-1] == '/';
      if (tag.empty) --tagEnd;
      const char* nameEnd = nameBegin;
      const char* local = nameBegin;  // after a namespace prefix
      // The name ends at the first space; the last ':' in it starts the local name, so "x:row"
      // gives "row".
      for (; nameEnd < tagEnd && !isSpace(*nameEnd); ++nameEnd) {
        if (*nameEnd == ':') local = nameEnd + 1;
      }
      tag.name = std::string_view(local, static_cast<std::size_t>(nameEnd - local));
      tag.attributes = std::string_view(nameEnd, static_cast<std::size_t>(tagEnd - nameEnd));
      // Continues after '>', so a following text() call returns the element's content.
      pos_ = static_cast<std::size_t>(gt + 1 - text_.data());
      return true;
    }
    if (rest.starts_with("<!--")) {
      const std::size_t close = rest.find("-->");
      if (close == std::string_view::npos) throw std::runtime_error("注释没有结束");
      // `close` is relative to pos_, so "-->" and its three bytes are skipped.
      pos_ += close + 3;
      continue;
    }
    // Processing instructions and declarations such as <!DOCTYPE end at their first '>'.
    if (rest.starts_with("<?") || rest.starts_with("<!")) {
      const std::size_t close = rest.find('>');
      if (close == std::string_view::npos) throw std::runtime_error("标记没有结束");
      pos_ += close + 1;
      continue;
    }
    throw std::runtime_error("标记没有结束");  // a "<" that ends the text
  }
}

std::string_view SheetDataScanner::text() {
  const char* lt = findChar(text_.data() + pos_, text_.data() + text_.size(), '<');
  // With no further '<', the text runs to the end and pos_ lands there, so the next call to next()
  // returns false.
  const std::size_t end = lt ? static_cast<std::size_t>(lt - text_.data()) : text_.size();
  const std::string_view out = text_.substr(pos_, end - pos_);
  pos_ = end;
  return out;
}

void appendXmlText(std::string_view raw, std::string& out) {
  std::size_t i = 0;
  while (i < raw.size()) {
    // Runs of ordinary bytes between special ones are copied with one append each.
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
    // An '&' with no ';' within ten bytes is kept as a literal '&', and scanning resumes on the
    // byte after it; "A & B" stays as it is.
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
      // Only a lowercase 'x' marks hex: "&#65;" and "&#x41;" both give code 65.
      const bool hex = name[1] == 'x';
      unsigned long code = 0;
      for (char ch : name.substr(hex ? 2 : 1)) {
        const int digit = ch >= '0' && ch <= '9'          ? ch - '0'
                          : hex && ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                          : hex && ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                          : -1;
        if (digit < 0) {
          // One digit outside the base turns the whole reference into U+FFFD.
          code = 0xFFFD;
          break;
        }
        code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
      }
      appendUtf8(out, code);
    } else {
      // An unknown named reference is copied as written, '&' and ';' included.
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
    // Walks back over any prefix to the opening '<'; the match counts only when '<' comes right
    // before the name, or when a prefix ending in ':' lies between them.
    if (lt == 0 || xml[lt - 1] != '<' || (at != lt && xml[at - 1] != ':')) continue;
    const std::size_t after = at + 9;
    if (after < xml.size() && xml[after] != '>' && xml[after] != '/' && !isSpace(xml[after])) {
      continue;  // a longer name such as <sheetDataX>
    }
    const std::size_t gt = xml.find('>', at);
    if (gt == std::string_view::npos) return false;
    out.tagBegin = lt - 1;
    out.contentBegin = gt + 1;
    // gt - 1 is the byte before '>', so "<sheetData/>" counts as empty; tagBegin is the '<' and
    // prefix keeps its colon, e.g. "x:".
    out.empty = xml[gt - 1] == '/';
    out.prefix = std::string(xml.substr(lt, at - lt));
    return true;
  }
  return false;
}

}  // namespace spreadsheet::xlsx
