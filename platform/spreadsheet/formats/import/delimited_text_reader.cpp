// A text file saved under an ".xls" name: tab-separated when its first line holds a tab,
// else comma-separated; fields in double quotes may hold separators, quotes ("") and line
// breaks. Encodings: UTF-8 with or without a mark, UTF-16 with a mark, else GBK.

#include <stdexcept>
#include <string>

#include "platform/spreadsheet/formats/import/export_formats.h"
#include "platform/spreadsheet/formats/import/import_common.h"
#include "platform/spreadsheet/formats/import/text_decoding.h"

namespace spreadsheet::import {
namespace {

char chooseSeparator(const std::string& text) {
  const std::size_t lineEnd = text.find_first_of("\r\n");
  const std::string_view firstLine = std::string_view(text).substr(0, lineEnd);
  return firstLine.find('\t') != std::string_view::npos ? '\t' : ',';
}

// Text files hold no control characters besides tab, line ends and page breaks (a final
// Ctrl-Z is removed before).
void checkIsText(const std::string& text) {
  for (const char c : text) {
    const unsigned char ch = static_cast<unsigned char>(c);
    if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\f') {
      throw std::runtime_error("不是有效的 Excel 文件（无法识别的文件格式）");
    }
  }
}

class DelimitedParser {
 public:
  DelimitedParser(const std::string& text, char separator) : text_(text), separator_(separator) {}

  // Calls f(row, col, field) for every field; rows and columns from 1.
  template <typename F>
  void parse(F&& f) {
    int row = 1, col = 1;
    std::string field;
    std::size_t i = 0;
    while (i < text_.size()) {
      field.clear();
      if (text_[i] == '"') {
        ++i;
        for (;;) {
          const std::size_t quote = text_.find('"', i);
          if (quote == std::string::npos) {  // unterminated: the rest is the field
            field.append(text_, i, std::string::npos);
            i = text_.size();
            break;
          }
          field.append(text_, i, quote - i);
          i = quote + 1;
          if (i < text_.size() && text_[i] == '"') {
            field += '"';
            ++i;
          } else {
            break;
          }
        }
        // Text after the closing quote belongs to the field, as the application reads it.
        while (i < text_.size() && text_[i] != separator_ && text_[i] != '\n' && text_[i] != '\r') {
          field += text_[i++];
        }
      } else {
        const std::size_t end = text_.find_first_of(std::string{separator_, '\r', '\n'}, i);
        const std::size_t stop = end == std::string::npos ? text_.size() : end;
        field.assign(text_, i, stop - i);
        i = stop;
      }
      if (row > kXlsxMaxRows || col > kXlsxMaxCols) throw std::runtime_error("文本超出工作表范围");
      f(row, col, std::move(field));
      if (i < text_.size() && text_[i] == separator_) {
        ++i;
        ++col;
        continue;
      }
      if (i < text_.size() && text_[i] == '\r') ++i;
      if (i < text_.size() && text_[i] == '\n') ++i;
      ++row;
      col = 1;
    }
  }

 private:
  const std::string& text_;
  char separator_;
};

WorkbookModel parseText(std::span<const std::uint8_t> bytes, const std::string& displayName) {
  std::string text = decodeText(bytes);
  if (!text.empty() && text.back() == '\x1A') text.pop_back();
  checkIsText(text);
  WorkbookModel book(FileFormat::Xls);
  SheetModel& sheet = book.addSheet(sheetNameFromFile(displayName));
  const Style plain;
  DelimitedParser(text, chooseSeparator(text)).parse([&](int row, int col, std::string field) {
    setCellFromText(book, sheet, row, col, std::move(field), false, plain);
  });
  return book;
}

}  // namespace

WorkbookModel readDelimitedText(std::span<const std::uint8_t> bytes,
                                const std::string& displayName) {
  try {
    return parseText(bytes, displayName);
  } catch (const std::runtime_error& e) {
    failOpen(displayName, e.what());
  }
}

}  // namespace spreadsheet::import
