/*
 * Turns text stored in BIFF records into UTF-8. CodepageDecoder converts code-page byte strings
 * through an ICU converter, opened when the code page is set or on first non-ASCII text.
 * SegmentReader reads fields and strings across a list of data segments (a record's data and the
 * CONTINUE records after it), keeping a current segment index and a position in it. settle() steps
 * past used-up segments before each read. takeContinue() pulls further CONTINUE data from the
 * RecordReader, dropping the segments already done first.
 */
#include "platform/spreadsheet/formats/xls/biff_reader_strings.h"

#include <algorithm>

#include "platform/spreadsheet/icu/icu_library.h"
#include "platform/spreadsheet/model/utf8.h"

namespace spreadsheet::xls::reading {
namespace {

// ICU names of the code pages that BIFF5 files carry.
std::string converterName(std::uint16_t codepage) {
  switch (codepage) {
    case 367:
      return "US-ASCII";
    case 1200:
      return "UTF-16LE";
    case 10000:
    case 32768:
      return "macintosh";
    case 32769:  // written by some versions of the application for Windows-1252
      return "windows-1252";
    default:
      // Any other code page is tried under its Windows name; openConverter falls back to the "cp"
      // name when ICU refuses it.
      return "windows-" + std::to_string(codepage);
  }
}

}  // namespace

CodepageDecoder::~CodepageDecoder() {
  if (converter_) icu::functions().converterClose(converter_);
}

// Closes any converter of the previous code page before opening the new one, so a decoder holds at
// most one.
void CodepageDecoder::setCodepage(std::uint16_t codepage) {
  if (converter_) icu::functions().converterClose(converter_);
  converter_ = nullptr;
  codepage_ = codepage;
  openConverter();  // an unknown code page is refused here, before any text is read
}

void CodepageDecoder::openConverter() const {
  const auto& icu = spreadsheet::icu::functions();
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = icu.converterOpen(converterName(codepage_).c_str(), &status);
  // Either a failed status or a null converter sends the second try, with the status reset so the
  // earlier failure does not carry over.
  if (U_FAILURE(status) || !converter) {
    status = U_ZERO_ERROR;
    converter = icu.converterOpen(("cp" + std::to_string(codepage_)).c_str(), &status);
  }
  if (U_FAILURE(status) || !converter) {
    failRead(ReadFault::Unsupported, "不支持的代码页 " + std::to_string(codepage_));
  }
  converter_ = converter;
}

void CodepageDecoder::appendUtf8(const std::uint8_t* bytes, std::size_t count,
                                 std::string& out) const {
  // Pure ASCII text is the same in UTF-8 and is copied without opening a converter.
  if (std::all_of(bytes, bytes + count, [](std::uint8_t b) { return b < 0x80; })) {
    out.append(reinterpret_cast<const char*>(bytes), count);
    return;
  }
  if (!converter_) openConverter();
  // Room for twice the byte count plus two UTF-16 units, e.g. 22 units for 10 bytes; only the
  // length ICU returns is used.
  std::u16string units(count * 2 + 2, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const std::int32_t length = icu::functions().converterToUChars(
      converter_, units.data(), static_cast<std::int32_t>(units.size()),
      reinterpret_cast<const char*>(bytes), static_cast<std::int32_t>(count), &status);
  if (U_FAILURE(status)) failDamaged("文本无法按代码页解码");
  appendUtf16AsUtf8(units.data(), static_cast<std::size_t>(length), out);
}

// `index` counts from the current segment's old numbering and is shifted down by the segments
// erased, so segment_ becomes 0 after the erase.
bool SegmentReader::takeContinue(std::size_t index) {
  if (ended_) return false;
  // Segments before the current one are done with, and taking the next record may move
  // the window they lie in.
  segments_.erase(segments_.begin(), segments_.begin() + static_cast<std::ptrdiff_t>(segment_));
  index -= segment_;
  segment_ = 0;
  Bytes data;
  while (index >= segments_.size() && continues_->nextContinue(data)) segments_.push_back(data);
  return index < segments_.size();
}

bool SegmentReader::settle() {
  while (has(segment_) && pos_ >= segments_[segment_].size()) {
    ++segment_;
    pos_ = 0;
  }
  return has(segment_);
}

bool SegmentReader::atEnd() {
  return !settle();
}

std::uint8_t SegmentReader::u8() {
  if (!settle()) failDamaged("字段超出记录末尾");
  return segments_[segment_][pos_++];
}

std::uint16_t SegmentReader::u16() {
  const std::uint8_t lo = u8();
  // The low byte is read in its own statement first, so the two reads keep their order in the
  // stream.
  return static_cast<std::uint16_t>(lo | u8() << 8);
}

std::uint32_t SegmentReader::u32() {
  const std::uint16_t lo = u16();
  return lo | static_cast<std::uint32_t>(u16()) << 16;
}

std::string_view SegmentReader::unicodeText(int countBytes) {
  if (const std::optional<StoredChars> chars = charsWithinSegment(countBytes)) {
    text_.resize(chars->utf8Bound());
    text_.resize(chars->writeUtf8(text_.data()));
    return text_;
  }
  // Taken only when the whole string is not in the current segment: runs, phonetic data, or
  // characters crossing into a CONTINUE record.
  std::size_t remaining = countBytes == 1 ? u8() : u16();
  const bool lenient = countPastEnd_ == CountPastEnd::TakeWhatIsThere;
  units_.clear();
  text_.clear();
  if (lenient && remaining == 0 && atEnd()) return text_;  // empty, written without its flags
  std::uint8_t flags = u8();
  const std::uint16_t runs = (flags & 0x08) ? u16() : 0;
  const std::uint32_t phoneticSize = (flags & 0x04) ? u32() : 0;
  while (remaining > 0) {
    const bool wide = flags & 0x01;
    const std::size_t charBytes = wide ? 2 : 1;
    if (has(segment_) && segments_[segment_].size() - pos_ >= charBytes) {
      const Bytes seg = segments_[segment_];
      // Takes whole characters only: with 7 bytes left of a wide string, n is 3 and the odd byte
      // stays behind.
      const std::size_t n = std::min(remaining, (seg.size() - pos_) / charBytes);
      const std::uint8_t* p = seg.data() + pos_;
      if (wide) {
        const std::size_t start = units_.size();
        units_.resize(start + n);
        for (std::size_t i = 0; i < n; ++i)
          units_[start + i] = static_cast<char16_t>(le16(p + 2 * i));
      } else {
        units_.append(p, p + n);
      }
      pos_ += n * charBytes;
      remaining -= n;
      continue;
    }
    // The characters go on in the next CONTINUE record, which starts with new flags; a
    // stray odd byte at the end of a record of UTF-16 text is left behind.
    if (!has(segment_ + 1) || segments_[segment_ + 1].empty()) {
      if (!lenient) failDamaged("字符串超出记录末尾");
      ended_ = true;
      segment_ = segments_.size();
      pos_ = 0;
      break;
    }
    ++segment_;
    pos_ = 0;
    // Each CONTINUE record of a string starts with one flags byte that can switch between one-byte
    // and UTF-16 characters.
    flags = segments_[segment_][pos_++];
  }
  // Formatting runs (4 bytes each) and phonetic data follow the characters and are skipped; when
  // the text ended early they are not read.
  if (remaining == 0) skipAtMost(std::uint64_t{runs} * 4 + phoneticSize);
  appendUtf16AsUtf8(units_.data(), units_.size(), text_);
  return text_;
}

std::size_t StoredChars::writeUtf8(char* to) const {
  return wide ? utf16LeToUtf8(bytes, count, to) : latin1ToUtf8(bytes, count, to);
}

// Succeeds only for a plain string (no runs, no phonetic data) lying whole in the current segment,
// and then moves past it; otherwise the position is left unchanged.
std::optional<StoredChars> SegmentReader::charsWithinSegment(int countBytes) {
  if (!has(segment_)) return std::nullopt;
  const Bytes segment = segments_[segment_];
  const std::size_t left = segment.size() - pos_;
  const auto head = static_cast<std::size_t>(countBytes) + 1;  // the count and the flags
  if (left < head) return std::nullopt;
  const std::uint8_t* p = segment.data() + pos_;
  const std::size_t count = countBytes == 1 ? p[0] : le16(p);
  const std::uint8_t flags = p[countBytes];
  const bool wide = flags & 0x01;
  const std::size_t charBytes = wide ? 2 : 1;
  // E.g. a 2-byte count of 5 wide characters needs 3 + 10 = 13 bytes left in the segment.
  if ((flags & 0x0C) != 0 || left - head < count * charBytes) return std::nullopt;
  pos_ += head + count * charBytes;
  return StoredChars{p + head, count, wide};
}

// Stops quietly when the segments run out before `count` bytes are skipped.
void SegmentReader::skipAtMost(std::uint64_t count) {
  while (count > 0 && settle()) {
    const std::size_t step = std::min<std::uint64_t>(count, segments_[segment_].size() - pos_);
    pos_ += step;
    count -= step;
  }
}

// The bytes are gathered across segments first, so a character of a multi-byte code page split
// between records is decoded whole.
std::string SegmentReader::byteString(int countBytes, const CodepageDecoder& decoder) {
  std::size_t remaining = countBytes == 1 ? u8() : u16();
  bytes_.clear();
  while (remaining > 0 && settle()) {  // a count past the end: what is there
    const Bytes seg = segments_[segment_];
    const std::size_t n = std::min(remaining, seg.size() - pos_);
    bytes_.append(reinterpret_cast<const char*>(seg.data() + pos_), n);
    pos_ += n;
    remaining -= n;
  }
  std::string out;
  decoder.appendUtf8(reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size(), out);
  return out;
}

}  // namespace spreadsheet::xls::reading
