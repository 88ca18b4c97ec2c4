/*
 * Buffers XML markup in a string and passes it to the zip writer in chunks, so a part is deflated
 * while it is built. Text and string attributes are entity-escaped on the way in and flush once
 * the buffer reaches kChunkBytes. The owner calls flush() before closing the part.
 */
#include "platform/spreadsheet/formats/xlsx/xml_stream.h"

#include <charconv>

#include "platform/spreadsheet/formats/xlsx/xlsx_zip_writer.h"

namespace spreadsheet::xlsx {
namespace {

// Appends `content` with & < > (and " in an attribute) replaced by their entities.
template <bool kInAttribute>
void appendEscaped(std::string& out, std::string_view content) {
  // from marks the run not yet copied, so plain stretches go in with one append: "a<b" becomes
  // "a", "&lt;", "b".
  std::size_t from = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const char ch = content[i];
    const char* entity = nullptr;
    if (ch == '&') {
      entity = "&amp;";
    } else if (ch == '<') {
      entity = "&lt;";
    } else if (ch == '>') {
      entity = "&gt;";
    } else if (kInAttribute && ch == '"') {
      entity = "&quot;";
    }
    if (!entity) continue;
    out.append(content, from, i - from);
    out.append(entity);
    from = i + 1;
  }
  out.append(content, from, std::string_view::npos);
}

}  // namespace

void appendAttributeText(std::string& out, std::string_view value) {
  appendEscaped<true>(out, value);
}

XmlStream::XmlStream(ZipPackageWriter& zip) : zip_(zip) {
  // A flush comes only after an append has passed kChunkBytes, so the extra room covers that last
  // overshoot.
  buffer_.reserve(kChunkBytes + 4096);
}

void XmlStream::declaration() {
  raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n");
}

void XmlStream::attribute(std::string_view name, std::string_view value) {
  buffer_ += ' ';
  buffer_.append(name);
  buffer_.append("=\"");
  appendEscaped<true>(buffer_, value);
  buffer_ += '"';
  if (buffer_.size() >= kChunkBytes) flush();
}

// The numeric overloads never flush; their few bytes go out with the next text or string
// attribute.
void XmlStream::attribute(std::string_view name, std::uint64_t value) {
  buffer_ += ' ';
  buffer_.append(name);
  buffer_.append("=\"");
  integer(value);
  buffer_ += '"';
}

void XmlStream::attribute(std::string_view name, double value) {
  buffer_ += ' ';
  buffer_.append(name);
  buffer_.append("=\"");
  number(value);
  buffer_ += '"';
}

void XmlStream::text(std::string_view content) {
  appendEscaped<false>(buffer_, content);
  if (buffer_.size() >= kChunkBytes) flush();
}

void XmlStream::integer(std::uint64_t value) {
  char digits[24];
  // 24 bytes hold all 20 digits of the largest uint64; the 32 used for doubles hold any shortest
  // form.
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  buffer_.append(digits, end);
}

void XmlStream::number(double value) {
  char digits[32];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  buffer_.append(digits, end);
}

void XmlStream::flush() {
  zip_.write(buffer_);
  buffer_.clear();
}

}  // namespace spreadsheet::xlsx
