#pragma once
// A header or footer as the files store it, "&Lleft&Ccenter&Rright", and its three sections
// as the page set-up holds them. The section texts keep their codes ("&&", "&P", "&N",
// "&\"font,style\"").

#include <string>
#include <string_view>

namespace spreadsheet {

struct HeaderFooterSections {
  std::string left, center, right;
};

// Text before any section code belongs to the centre, as the application reads it.
HeaderFooterSections splitHeaderFooter(std::string_view text);

// The stored form, with empty sections left out.
std::string joinHeaderFooter(const std::string& left, const std::string& center,
                             const std::string& right);

}  // namespace spreadsheet
