#pragma once
// The workbook's table of cell texts (xl/sharedStrings.xml): each distinct text stored once,
// cells refer to it by its index.

#include <cstdint>
#include <string_view>
#include <vector>

namespace spreadsheet::xlsx {

class XmlStream;

class SharedStrings {
 public:
  SharedStrings();

  // The index of `text`, adding it when new. The text must outlive the table (cell texts
  // of the workbook being written do).
  std::uint32_t indexOf(std::string_view text);

  // An upper bound of the part's size.
  std::uint64_t sizeBound() const;
  void write(XmlStream& xml) const;

 private:
  // Open addressing: each slot holds 32 bits of a text's hash and its index + 1, 0 when
  // free; at most half the slots are taken, so a search rarely looks at another text.
  // (std::unordered_map made a node for each text and took a fifth of writing a sheet of
  // many texts.)
  void grow(std::size_t slots);

  std::vector<std::uint64_t> slots_;
  std::vector<std::string_view> texts_;
  std::uint64_t references_ = 0;
  std::uint64_t textBytes_ = 0;
};

}  // namespace spreadsheet::xlsx
