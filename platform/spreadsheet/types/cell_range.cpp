/*
 * Converts between A1-style references and row and column numbers. parsePart reads one side of a
 * reference: an optional "$", column letters, an optional "$", then row digits, with 0 for
 * whichever part is absent. parseCellRef needs both parts. parseRange pairs two sides and widens a
 * side of letters only or digits only to whole columns or whole rows of the sheet. columnLetters
 * and columnNumber convert between numbers and letters in bijective base 26.
 */
#include "platform/spreadsheet/types/cell_range.h"

#include <stdexcept>

namespace spreadsheet {
namespace {

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Parses "$AB$12", "AB", "12" parts; returns false when malformed.
bool parsePart(std::string_view text, int& row, int& col) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '$') ++i;
  std::size_t letters = i;
  while (i < text.size() && isLetter(text[i])) ++i;
  // An empty run of letters gives col 0, which marks a row-only part such as "12".
  col = columnNumber(text.substr(letters, i - letters));
  if (i < text.size() && text[i] == '$') ++i;
  std::size_t digits = i;
  long value = 0;
  // The loop stops once the value reaches 100000000, so the value stays within int. Any digit left
  // over is not consumed and makes the final check fail.
  while (i < text.size() && isDigit(text[i]) && value < 100000000) {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  row = (i > digits) ? static_cast<int>(value) : 0;
  // The whole text must be consumed, and at least one of row and column must be non-zero.
  return i == text.size() && (row > 0 || col > 0) && !(i == digits && letters == i);
}

}  // namespace

std::string columnLetters(int col) {
  std::string out;
  while (col > 0) {
    // Subtracting 1 first gives bijective base 26: 26 gives "Z" and 27 gives "AA". Zero or a
    // negative number gives "".
    int rem = (col - 1) % 26;
    out.insert(out.begin(), static_cast<char>('A' + rem));
    col = (col - 1) / 26;
  }
  return out;
}

int columnNumber(std::string_view letters) {
  if (letters.empty() || letters.size() > 3) return 0;
  int col = 0;
  for (char c : letters) {
    if (!isLetter(c)) return 0;
    // Clearing bit 0x20 turns a lower-case ASCII letter into upper case, so "ab" and "AB" both
    // give 28.
    col = col * 26 + ((c & ~0x20) - 'A' + 1);
  }
  return col;
}

CellRef parseCellRef(std::string_view a1) {
  int row = 0, col = 0;
  if (!parsePart(a1, row, col) || row <= 0 || col <= 0) {
    throw std::invalid_argument("bad cell reference: " + std::string(a1));
  }
  return {row, col};
}

CellRange parseRange(std::string_view a1, int maxRow, int maxCol) {
  const auto colon = a1.find(':');
  std::string_view left = a1.substr(0, colon);
  // Without a colon, the same text is parsed as both ends, so "B3" becomes B3:B3.
  std::string_view right = colon == std::string_view::npos ? a1 : a1.substr(colon + 1);
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  // Both sides must leave out the same part: "A:B" and "1:3" pass, "A1:B" fails. A side standing
  // alone must name both a row and a column.
  if (!parsePart(left, r1, c1) || !parsePart(right, r2, c2) || (r1 == 0) != (r2 == 0) ||
      (c1 == 0) != (c2 == 0) || (colon == std::string_view::npos && (r1 == 0 || c1 == 0))) {
    throw std::invalid_argument("bad range reference: " + std::string(a1));
  }
  if (r1 == 0) {  // whole columns
    r1 = 1;
    r2 = maxRow;
  }
  if (c1 == 0) {  // whole rows
    c1 = 1;
    c2 = maxCol;
  }
  // Ends given in reverse, as in "C5:A1", are swapped into top-left and bottom-right.
  if (r1 > r2) std::swap(r1, r2);
  if (c1 > c2) std::swap(c1, c2);
  if (r2 > maxRow || c2 > maxCol) {
    throw std::invalid_argument("range outside the sheet: " + std::string(a1));
  }
  return {{r1, c1}, {r2, c2}};
}

std::string formatRange(const CellRange& range, bool absolute) {
  auto cell = [&](const CellRef& ref) {
    const std::string d = absolute ? "$" : "";
    return d + columnLetters(ref.col) + d + std::to_string(ref.row);
  };
  // A one-cell range prints as a single reference, such as "$B$3" when absolute.
  if (range.first == range.last) return cell(range.first);
  return cell(range.first) + ":" + cell(range.last);
}

}  // namespace spreadsheet
