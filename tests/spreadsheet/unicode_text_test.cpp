// UTF-8 and UTF-16 without ICU must give what ICU gives, ill-formed input above all; ICU
// itself is loaded on demand, and a missing ICU is a clear error.
#include <gtest/gtest.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/spreadsheet/icu/icu_library.h"
#include "platform/spreadsheet/model/text_case.h"
#include "platform/spreadsheet/model/utf8.h"

namespace {

// Each UTF-8 byte yields at most one UTF-16 unit: a four-byte sequence gives two, and each
// ill-formed part gives one U+FFFD. Size plus one is therefore always room enough, and the string
// is trimmed to ICU's reported length.
std::u16string icuUtf16(const std::string& utf8) {
  std::u16string out(utf8.size() + 1, u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  // Ill-formed input is replaced with U+FFFD (0xFFFD), the count of substitutions is not wanted
  // (nullptr), and status must stay successful.
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                       &length, utf8.data(), static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr,
                       &status);
  EXPECT_FALSE(U_FAILURE(status));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// Where ICU's U8_NEXT ends each character, and which ones it finds ill-formed.
std::vector<std::pair<std::size_t, bool>> icuSteps(const std::string& utf8) {
  std::vector<std::pair<std::size_t, bool>> steps;
  int32_t offset = 0;
  const auto length = static_cast<int32_t>(utf8.size());
  while (offset < length) {
    UChar32 c;
    // U8_NEXT moves offset past one character and sets c negative when the bytes are ill-formed;
    // each step records the end offset and that flag.
    U8_NEXT(utf8.data(), offset, length, c);
    steps.emplace_back(static_cast<std::size_t>(offset), c < 0);
  }
  return steps;
}

std::vector<std::pair<std::size_t, bool>> ourSteps(const std::string& utf8) {
  std::vector<std::pair<std::size_t, bool>> steps;
  std::size_t offset = 0;
  while (offset < utf8.size()) {
    // nextCodePoint moves offset forward itself, which the loop needs in order to end; kIllFormed
    // marks the same cases as a negative c from ICU.
    const char32_t c = spreadsheet::nextCodePoint(utf8, offset);
    steps.emplace_back(offset, c == spreadsheet::kIllFormed);
  }
  return steps;
}

}  // namespace

// Every sequence of up to four bytes drawn from the bytes where UTF-8's rules change.
TEST(Utf8WithoutIcu, DecodesConvertsAndCountsAsIcuDoes) {
  // 27 edge bytes give 27^4 four-byte and 27^3 three-byte texts, 551124 checks in all.
  const std::vector<unsigned char> edges = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF,
                                            0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE,
                                            0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xF8, 0xFE, 0xFF};
  std::string text;
  int mismatches = 0;
  std::vector<std::uint8_t> littleEndian;
  const auto check = [&] {
    const std::u16string expected = icuUtf16(text);
    // The little-endian form, written where a file's bytes go, with the units or-ed together.
    littleEndian.assign(2 * text.size(), 0xAA);
    char16_t unitsOr = 0, expectedOr = 0;
    const std::size_t units = spreadsheet::utf8ToUtf16Le(text, littleEndian.data(), unitsOr);
    bool sameBytes = units == expected.size();
    for (std::size_t i = 0; sameBytes && i < units; ++i) {
      sameBytes = (littleEndian[2 * i] | littleEndian[2 * i + 1] << 8) == expected[i];
      expectedOr |= expected[i];
    }
    // Six results must match ICU: the little-endian bytes, the OR of the units, isAscii (true
    // exactly when that OR is below 0x80), utf8ToUtf16, the step offsets and flags, and the code
    // point count.
    if (!sameBytes || unitsOr != expectedOr || spreadsheet::isAscii(text) != (expectedOr < 0x80) ||
        spreadsheet::utf8ToUtf16(text) != expected || ourSteps(text) != icuSteps(text) ||
        spreadsheet::codePointCount(text) !=
            static_cast<std::size_t>(u_countChar32(reinterpret_cast<const UChar*>(expected.data()),
                                                   static_cast<int32_t>(expected.size())))) {
      // Only the first five mismatches are reported, so a broken decoder cannot flood the output;
      // the total is checked after the loops.
      if (++mismatches <= 5)
        ADD_FAILURE() << "differs from ICU for bytes of length " << text.size();
    }
  };
  for (unsigned char a : edges) {
    for (unsigned char b : edges) {
      for (unsigned char c : edges) {
        for (unsigned char d : edges) {
          text = {char(a), char(b), char(c), char(d)};
          check();
        }
        text = {char(a), char(b), char(c)};
        check();
      }
    }
  }
  EXPECT_EQ(mismatches, 0);

  // The Unicode standard's own example of U+FFFD for each maximal subpart.
  const std::string example = "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64";
  EXPECT_EQ(spreadsheet::utf8ToUtf16(example), u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd");
  // Three CJK characters and one four-byte sequence count as four code points, not as the number
  // of bytes or units.
  EXPECT_EQ(spreadsheet::codePointCount("工作表\xF0\x9F\x98\x80"), 4u);
}

// Runs of ASCII are converted several characters at a time: every length of run before and
// after each kind of character, in both directions.
TEST(Utf8WithoutIcu, ConvertsRunsOfAsciiAroundOtherCharacters) {
  // The five entries are a two-byte, a three-byte and a four-byte character, a byte that can never
  // start a sequence, and a three-byte sequence cut short.
  const std::string others[] = {"é", "货", "\xF0\x9F\x98\x80", "\xFF", "\xE8\xB4"};
  const std::string ascii = "0123456789ABCDEFGHIJ";
  for (const std::string& other : others) {
    // Runs of 0 to 17 ASCII bytes on each side place the other character at many offsets from the
    // start and from the end.
    for (std::size_t before = 0; before <= 17; ++before) {
      for (std::size_t after = 0; after <= 17; ++after) {
        const std::string text = ascii.substr(0, before) + other + ascii.substr(0, after);
        const std::u16string expected = icuUtf16(text);
        ASSERT_EQ(spreadsheet::utf8ToUtf16(text), expected) << before << " " << after;
        std::vector<std::uint8_t> littleEndian(2 * text.size());
        char16_t unitsOr = 0, expectedOr = 0;
        ASSERT_EQ(spreadsheet::utf8ToUtf16Le(text, littleEndian.data(), unitsOr), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
          ASSERT_EQ(littleEndian[2 * i] | littleEndian[2 * i + 1] << 8, expected[i]) << i;
          expectedOr |= expected[i];
        }
        EXPECT_EQ(unitsOr, expectedOr);

        // Back to UTF-8: the text itself, or U+FFFD where it was ill-formed; from units and
        // from bytes.
        const bool illFormed = other == "\xFF" || other == "\xE8\xB4";
        const std::string back =
            illFormed ? ascii.substr(0, before) + "\xEF\xBF\xBD" + ascii.substr(0, after) : text;
        std::string fromUnits, fromBytes;
        spreadsheet::appendUtf16AsUtf8(expected.data(), expected.size(), fromUnits);
        spreadsheet::appendUtf16LeAsUtf8(littleEndian.data(), expected.size(), fromBytes);
        EXPECT_EQ(fromUnits, back);
        EXPECT_EQ(fromBytes, fromUnits);
      }
    }
  }
  // An unpaired surrogate amid runs of ASCII, and Latin-1 with runs on either side.
  for (std::size_t at = 0; at <= 12; ++at) {
    std::u16string units(12, u'x');
    // 0xD83D is a high surrogate with no low one after it, so at each position from 0 to 12 it
    // becomes U+FFFD.
    units.insert(units.begin() + static_cast<std::ptrdiff_t>(at), char16_t(0xD83D));
    std::string out;
    spreadsheet::appendUtf16AsUtf8(units.data(), units.size(), out);
    EXPECT_EQ(out, std::string(at, 'x') + "\xEF\xBF\xBD" + std::string(12 - at, 'x'));
    std::vector<std::uint8_t> latin1(12, 'y');
    latin1.insert(latin1.begin() + static_cast<std::ptrdiff_t>(at), 0xE9);
    out.clear();
    spreadsheet::appendLatin1AsUtf8(latin1.data(), latin1.size(), out);
    EXPECT_EQ(out, std::string(at, 'y') + "é" + std::string(12 - at, 'y'));
  }
}

TEST(Utf8WithoutIcu, AsciiIsFoundWhereverTheOtherByteIs) {
  // 25 bytes are three 8-byte words and one byte more, so placing 0x80 at each index puts it in
  // each word and in the tail.
  const std::string ascii = "MT5001-0123456789ABCDEFGH";  // 25 bytes: three words and a tail
  EXPECT_TRUE(spreadsheet::isAscii(ascii));
  EXPECT_TRUE(spreadsheet::isAscii(""));
  for (std::size_t at = 0; at < ascii.size(); ++at) {
    std::string text = ascii;
    text[at] = '\x80';
    EXPECT_FALSE(spreadsheet::isAscii(text)) << at;
  }
}

TEST(Utf8WithoutIcu, UnpairedSurrogatesBecomeReplacementCharacters) {
  const struct {
    std::u16string units;
    std::string utf8;
  } cases[] = {{u"a\xD83D\xDE00z", "a\xF0\x9F\x98\x80z"},
               {std::u16string(1, char16_t(0xD83D)) + u"z", "\xEF\xBF\xBDz"},
               {std::u16string(1, char16_t(0xDE00)), "\xEF\xBF\xBD"},
               {std::u16string(u"x\0y", 3), std::string("x\0y", 3)},
               {u"货号", "货号"}};
  for (const auto& c : cases) {
    std::string out;
    spreadsheet::appendUtf16AsUtf8(c.units.data(), c.units.size(), out);
    EXPECT_EQ(out, c.utf8);
    // The same units as the little-endian bytes a file stores.
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : c.units) {
      bytes.push_back(static_cast<std::uint8_t>(unit));
      bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    // The output starts with "前", so the conversion has to append to the string and not overwrite
    // it.
    std::string fromBytes = "前";
    spreadsheet::appendUtf16LeAsUtf8(bytes.data(), c.units.size(), fromBytes);
    EXPECT_EQ(fromBytes, "前" + c.utf8);
  }
  const std::uint8_t latin1[] = {'A', 0xE9, 0x00, 0xFF};
  std::string out;
  spreadsheet::appendLatin1AsUtf8(latin1, sizeof latin1, out);
  // Latin-1 maps each byte to the code point of the same value: 0x00 stays a NUL byte and 0xFF
  // becomes ÿ.
  EXPECT_EQ(out, "Aé" + std::string(1, '\0') + "ÿ");
}

TEST(TextCase, FoldsAsciiAndOtherTextsFully) {
  const struct {
    std::string text, folded;
  } cases[] = {{"Sheet1 ABC-xyz", "sheet1 abc-xyz"},
               {"Straße", "strasse"},
               {"\xE2\x84\xAA", "k"},  // the Kelvin sign folds into ASCII
               {"ΣΑΣ", "σασ"},
               {"货号AB", "货号ab"},
               {"a\xFF"
                "B",
                "a\xEF\xBF\xBD"
                "b"}};
  for (const auto& c : cases) EXPECT_EQ(spreadsheet::foldCase(c.text), c.folded) << c.text;
}

TEST(IcuLibrary, AMissingLibraryIsAClearError) {
  try {
    // The library names are made up, so the load must fail and throw; reaching FAIL means it did
    // not.
    spreadsheet::icu::load("libicuuc.so.0-not-there", "libicui18n.so.0-not-there");
    FAIL() << "loaded a library that is not there";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), platform::error_number::kDllLoad);
    EXPECT_NE(e.description().find("无法加载 Unicode 组件 ICU（libicuuc.so.0-not-there"),
              std::string::npos)
        << e.description();
  }
  // After the failed load, functions() still gives a non-null function pointer, so that failure
  // does not stop ICU from being used.
  const auto& loaded = spreadsheet::icu::functions();
  EXPECT_NE(loaded.collatorGetSortKey, nullptr);
}
