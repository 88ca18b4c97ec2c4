/*
 * Splits a stored header or footer into its three sections in one pass over the text, switching
 * the target string at each &L, &C or &R and copying every other code into the current section as
 * written. Joining prefixes each non-empty section with its code, in left, centre, right order.
 */
#include "platform/spreadsheet/formats/header_footer_sections.h"

namespace spreadsheet {

HeaderFooterSections splitHeaderFooter(std::string_view text) {
  HeaderFooterSections out;
  std::string* section = &out.center;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A lone '&' as the very last character is copied as plain text.
    if (text[i] != '&' || i + 1 >= text.size()) {
      *section += text[i];
      continue;
    }
    const char code = text[i + 1];
    if (code == 'L' || code == 'C' || code == 'R') {
      section = code == 'L' ? &out.left : code == 'C' ? &out.center : &out.right;
      ++i;
    } else if (code == '"') {
      // &"font,style": copied whole, so a letter inside the name is never read as a code.
      const std::size_t close = text.find('"', i + 2);
      // An unclosed font name takes the rest of the text.
      const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
      *section += text.substr(i, end - i);
      i = end - 1;
    } else {
      *section += text.substr(i, 2);  // "&&", "&P", "&N", "&D", font sizes ...
      ++i;
    }
  }
  return out;
}

std::string joinHeaderFooter(const std::string& left, const std::string& center,
                             const std::string& right) {
  std::string text;
  if (!left.empty()) text += "&L" + left;
  if (!center.empty()) text += "&C" + center;
  if (!right.empty()) text += "&R" + right;
  return text;
}

}  // namespace spreadsheet
