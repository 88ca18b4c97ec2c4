#pragma once
// Markup written into a part of the package in chunks as it is made: the writer never holds
// more than one chunk of a part. Element text and attribute values are escaped here; texts
// that XML cannot carry at all go through xlsx_text_escape first.

#include <cstdint>
#include <string>
#include <string_view>

namespace spreadsheet::xlsx {

class ZipPackageWriter;

// Appends an attribute value with & < > " replaced by their entities.
void appendAttributeText(std::string& out, std::string_view value);

class XmlStream {
 public:
  // Writes into the part now open in `zip`.
  explicit XmlStream(ZipPackageWriter& zip);
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // The XML declaration every part starts with.
  void declaration();
  // `<name`, to be followed by attributes and endStart(), or by endEmpty().
  void start(std::string_view name) {
    raw("<");
    raw(name);
  }
  void endStart() { raw(">"); }
  void endEmpty() { raw("/>"); }
  // `</name>`
  void end(std::string_view name) {
    raw("</");
    raw(name);
    raw(">");
  }
  // `<name>text</name>`, the text escaped.
  void element(std::string_view name, std::string_view content) {
    start(name);
    endStart();
    text(content);
    end(name);
  }

  // ` name="value"`
  void attribute(std::string_view name, std::string_view value);
  void attribute(std::string_view name, const char* value) {
    attribute(name, std::string_view(value));
  }
  void attribute(std::string_view name, std::uint64_t value);
  void attribute(std::string_view name, int value) {
    attribute(name, static_cast<std::uint64_t>(value < 0 ? 0 : value));
  }
  void attribute(std::string_view name, unsigned value) {
    attribute(name, static_cast<std::uint64_t>(value));
  }
  // The shortest text that reads back as the same double.
  void attribute(std::string_view name, double value);

  // Markup as it stands.
  void raw(std::string_view markup) {
    buffer_.append(markup);
    if (buffer_.size() >= kChunkBytes) flush();
  }
  // Element text with & < > escaped.
  void text(std::string_view content);
  void integer(std::uint64_t value);
  void number(double value);

  // Hands what is gathered to the part; call before the part closes.
  void flush();

 private:
  static constexpr std::size_t kChunkBytes = std::size_t{128} << 10;

  ZipPackageWriter& zip_;
  std::string buffer_;
};

}  // namespace spreadsheet::xlsx
