/*
 * Reads cell text as a number. It trims spaces from both ends and accepts parentheses or a sign
 * for a negative, a ¥, ￥ or $ sign, a trailing percent, and comma thousands grouped by threes. It
 * then parses the rest with from_chars. An integer with more than 15 significant digits stays
 * text. A percentage is divided by 100 and given a matching percent format.
 */
#include "platform/spreadsheet/formats/import/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace spreadsheet::import {
namespace {

// Longer whole numbers, such as 18-digit IDs, would lose digits as a double, so they stay text.
constexpr int kMaxSignificantDigits = 15;

bool consumePrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool consumeSuffix(std::string_view& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());
  return true;
}

bool consumeCurrency(std::string_view& text) {
  return consumePrefix(text, "¥") || consumePrefix(text, "￥") || consumePrefix(text, "$");
}

// "1,234,567.5" -> "1234567.5"; empty when the separators do not group by threes.
std::string removeThousands(std::string_view digits) {
  // Only the part before the decimal point or exponent is checked for commas; a comma after it
  // makes the final parse fail.
  const std::size_t point = digits.find_first_of(".eE");
  const std::string_view whole = digits.substr(0, point);
  if (whole.find(',') == std::string_view::npos) return std::string(digits);
  std::string out;
  std::size_t group = 0;
  bool first = true;
  for (char ch : whole) {
    if (ch == ',') {
      // The first group may hold 1 to 3 digits and later ones exactly 3: "12,345" passes, while
      // "1234,567" and ",123" fail.
      if ((first && (group == 0 || group > 3)) || (!first && group != 3)) return {};
      first = false;
      group = 0;
    } else {
      out += ch;
      ++group;
    }
  }
  // The last group must also hold 3 digits, so "1,23" fails.
  if (group != 3) return {};
  if (point != std::string_view::npos) out += digits.substr(point);
  return out;
}

int significantDigits(std::string_view digits) {
  // Leading zeros do not count: "000123" has 3 significant digits.
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? 0 : static_cast<int>(digits.size() - first);
}

}  // namespace

std::string_view trimSpaces(std::string_view text) {
  for (;;) {
    // Strips the listed single- and multi-byte space sequences from both ends, in any mix, until
    // none is left.
    if (consumePrefix(text, " ") || consumePrefix(text, "\t") || consumePrefix(text, "\xC2\xA0") ||
        consumePrefix(text, "\xE3\x80\x80")) {
      continue;
    }
    if (consumeSuffix(text, " ") || consumeSuffix(text, "\t") || consumeSuffix(text, "\xC2\xA0") ||
        consumeSuffix(text, "\xE3\x80\x80")) {
      continue;
    }
    return text;
  }
}

std::optional<ConvertedNumber> numberFromText(std::string_view text) {
  text = trimSpaces(text);
  bool negative = false;
  // Accounting negatives: "(1,234)" is -1234; the inside is trimmed again, and a '-' there is then
  // refused because no second sign is read.
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = trimSpaces(text.substr(1, text.size() - 2));
  }
  // The currency sign may come before or after the sign: "¥-5" and "-¥5" both read as -5.
  consumeCurrency(text);
  if (!negative) {
    if (consumePrefix(text, "-")) {
      negative = true;
    } else {
      consumePrefix(text, "+");
    }
  }
  consumeCurrency(text);
  const bool percent = consumeSuffix(text, "%");
  // After the signs, the text must start with a digit or '.', so ".5" is read but "e5" and "" are
  // not.
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
    return std::nullopt;
  }
  const std::string plain = removeThousands(text);
  if (plain.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] =
      std::from_chars(plain.data(), plain.data() + plain.size(), value, std::chars_format::general);
  // from_chars must use the whole string, so "1.5abc" is refused, and so is "1e999", which is out
  // of range.
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  // Decimals and exponents skip the digit limit, so "1234567890123456.5" becomes a number.
  const bool integer = plain.find_first_of(".eE") == std::string::npos;
  if (integer && significantDigits(plain) > kMaxSignificantDigits) return std::nullopt;
  ConvertedNumber out;
  out.value = negative ? -value : value;
  if (percent) {
    out.value /= 100;
    // The format depends only on whether a decimal point was written: "12%" gives 0.12 with "0%",
    // and "12.5%" gives 0.125 with "0.00%".
    out.numberFormat = plain.find('.') == std::string::npos ? "0%" : "0.00%";
  }
  return out;
}

}  // namespace spreadsheet::import
