#pragma once
// Strings of BIFF records: BIFF8 Unicode strings (which may run on into CONTINUE records,
// where each new part starts with its own flags byte) and BIFF5 8-bit strings in the
// workbook's code page.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff_reader_records.h"

struct UConverter;

namespace spreadsheet::xls::reading {

// Decodes 8-bit text of a code page (the CODEPAGE record's number) to UTF-8 through ICU,
// which is loaded only when a text has a character outside ASCII or a code page is set.
class CodepageDecoder {
 public:
  CodepageDecoder() = default;
  ~CodepageDecoder();
  CodepageDecoder(const CodepageDecoder&) = delete;
  CodepageDecoder& operator=(const CodepageDecoder&) = delete;

  // Throws ReadFailure (Unsupported) for a code page ICU does not know.
  void setCodepage(std::uint16_t codepage);
  void appendUtf8(const std::uint8_t* bytes, std::size_t count, std::string& out) const;

 private:
  void openConverter() const;

  std::uint16_t codepage_ = 1252;  // the default of BIFF5 files without a CODEPAGE record
  mutable UConverter* converter_ = nullptr;
};

// What a string whose character count runs past the end of the data is: writers exist
// whose counts do (a byte count of UTF-16 text, for one), and the application and other
// readers take the characters that are there; in the shared-string table they take it for
// damage, since every string after it would be misread.
enum class CountPastEnd { TakeWhatIsThere, Damaged };

// The characters of a BIFF8 string where they lie in a record: UTF-16LE, or Latin-1 (the
// "compressed" form).
struct StoredChars {
  const std::uint8_t* bytes;
  std::size_t count;
  bool wide;
  // The most bytes of UTF-8 they take.
  std::size_t utf8Bound() const { return count * (wide ? 3 : 2); }
  // Writes them as UTF-8 at `to`, which has room for utf8Bound() bytes; returns how many.
  std::size_t writeUtf8(char* to) const;
};

// Reads fields sequentially over a record's data and the data of its CONTINUE records.
class SegmentReader {
 public:
  explicit SegmentReader(std::vector<Bytes>& segments,
                         CountPastEnd countPastEnd = CountPastEnd::TakeWhatIsThere)
      : segments_(segments), countPastEnd_(countPastEnd) {}
  // Reads on into the CONTINUE records that follow in `continues` as it needs them, rather
  // than from all of them read at once (a string table runs over megabytes of them).
  SegmentReader(std::vector<Bytes>& segments, RecordReader& continues, CountPastEnd countPastEnd)
      : segments_(segments), continues_(&continues), countPastEnd_(countPastEnd) {}

  std::uint8_t u8();
  std::uint16_t u16();
  std::uint32_t u32();
  bool atEnd();

  // A BIFF8 string: a character count of `countBytes` (1 or 2) bytes, flags, optional rich
  // text and phonetic sizes, the characters, then the rich text runs and phonetic data.
  // Characters counted past the last segment: see CountPastEnd.
  std::string unicodeString(int countBytes) { return std::string(unicodeText(countBytes)); }
  // The same, in a buffer of the reader's that the next string overwrites.
  std::string_view unicodeText(int countBytes);
  // The characters of the BIFF8 string at the reading position where all of it lies in the
  // current segment without rich text runs or phonetic data (most strings), moving past it;
  // nullopt, having read nothing, for any other string.
  std::optional<StoredChars> charsWithinSegment(int countBytes);
  // A BIFF5 string: a byte count of `countBytes` bytes and the bytes in the code page.
  std::string byteString(int countBytes, const CodepageDecoder& decoder);

 private:
  // Whether segment `index` exists, taking further CONTINUE records as needed.
  bool has(std::size_t index) {
    return index < segments_.size() || (continues_ && takeContinue(index));
  }
  bool takeContinue(std::size_t index);
  // Moves to the next segment when the current one is used up; false at the very end.
  bool settle();
  // Skips `count` bytes or up to the end, whichever comes first.
  void skipAtMost(std::uint64_t count);

  std::vector<Bytes>& segments_;
  RecordReader* continues_ = nullptr;
  bool ended_ = false;  // a string ran past the end of the data: nothing more is read
  CountPastEnd countPastEnd_;
  std::size_t segment_ = 0;
  std::size_t pos_ = 0;
  std::u16string units_;  // reused buffer of UTF-16 code units
  std::string bytes_;     // reused buffer of 8-bit characters
  std::string text_;      // reused buffer of the UTF-8 result
};

}  // namespace spreadsheet::xls::reading
