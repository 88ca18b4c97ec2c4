/*
 * Converts between cell values and text. numberText and roundedText both start from toDecimal's 15
 * significant digits and decimal exponent, then place the point by hand. parseNumber rewrites an
 * entry into a plain form for std::from_chars, and isNumeric, toNumber, formatValue and the entry
 * conversion all rest on it. valueFromEntry decides what a typed text becomes by trying, in order,
 * emptiness, a leading apostrophe, the text-format flag, a number and the two booleans.
 */
#include "platform/spreadsheet/semantics/value_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace sheetapp {
namespace {

using spreadsheet::CellValue;

// The decimal digits of |value| rounded to 15 significant digits and the power of ten of
// the first digit: 1234.5 -> {"123450000000000", 3}.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// std::to_chars gives exactly what printf's "%.14e" gives, without printf's cost (a tenth of
// step 2 went into printf for the totals' texts).
Decimal toDecimal(double value) {
  // The 14-decimal scientific form of any finite double is at most 21 characters. One byte is kept
  // free for the terminator written after the digits.
  char buf[40];
  const auto end =
      std::to_chars(buf, buf + sizeof buf - 1, std::fabs(value), std::chars_format::scientific, 14)
          .ptr;
  *end = '\0';
  Decimal d;
  const char* p = buf;
  // The decimal point is skipped. 1234.5 prints as "1.23450000000000e+03", giving digits
  // "123450000000000" and exponent 3.
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') d.digits.push_back(*p);
  }
  d.exponent = (*p == 'e') ? std::atoi(p + 1) : 0;
  return d;
}

// At least one digit is kept, so "000" becomes "0".
std::string stripTrailingZeros(std::string digits) {
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

// Rounds the 15-digit decimal form half away from zero to `decimals` places and writes it
// without exponent.
std::string roundedText(double value, int decimals) {
  if (value == 0 || !std::isfinite(value)) {
    return decimals > 0 ? "0." + std::string(decimals, '0') : "0";
  }
  Decimal d = toDecimal(value);
  // Digits as an integer string with `decimals` implied decimal places.
  std::string whole;
  // With 1234.5 and 2 decimals, keep is 3 + 1 + 2 = 6. whole is "123450", and the digit after it,
  // '0', decides the rounding.
  const int keep = d.exponent + 1 + decimals;  // number of digits before the cut
  bool roundUp = false;
  // keep 0 means the first digit lies just past the cut. 0.006 to 2 decimals has exponent -3 and
  // keep 0, and its '6' rounds whole up to "1". A negative keep never rounds up.
  if (keep <= 0) {
    roundUp = keep == 0 && d.digits[0] >= '5';
    whole = "0";
  } else if (keep >= static_cast<int>(d.digits.size())) {
    whole = d.digits + std::string(keep - d.digits.size(), '0');
  } else {
    whole = d.digits.substr(0, keep);
    roundUp = d.digits[keep] >= '5';
  }
  if (roundUp) {
    // Adds one to the last digit with carry: "0999" becomes "1000", and an all-nines "99" becomes
    // "100".
    int i = static_cast<int>(whole.size()) - 1;
    while (i >= 0 && whole[i] == '9') whole[i--] = '0';
    if (i < 0) {
      whole.insert(whole.begin(), '1');
    } else {
      ++whole[i];
    }
  }
  // Pads zeros so at least one digit precedes the point. The "1" of 0.006 above becomes "001",
  // which prints as "0.01".
  if (static_cast<int>(whole.size()) <= decimals) {
    whole.insert(0, decimals + 1 - whole.size(), '0');
  }
  std::string text = whole.substr(0, whole.size() - decimals);
  if (decimals > 0) text += "." + whole.substr(whole.size() - decimals);
  // A result that rounds to all zeros gets no minus sign: -0.004 to 2 decimals gives "0.00".
  const bool isZero = whole.find_first_not_of('0') == std::string::npos;
  return (value < 0 && !isZero) ? "-" + text : text;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string numberText(double value) {
  // NaN prints "0", and so does -0, because it compares equal to 0.
  if (value == 0 || std::isnan(value)) return "0";
  if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
  // Whole numbers of up to 15 digits, most of what sheets hold, are their integer text.
  if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
    char buf[24];
    return std::string(buf,
                       std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr);
  }
  const Decimal d = toDecimal(value);
  const std::string digits = stripTrailingZeros(d.digits);
  const std::string sign = value < 0 ? "-" : "";
  // 1.5e25 gives "1.5E+25" and 2.5e-21 gives "2.5E-21". Exponents from -20 to 20 are written out
  // in full.
  if (d.exponent > 20 || d.exponent < -20) {
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) mantissa += "." + digits.substr(1);
    const std::string exp = std::to_string(std::abs(d.exponent));
    return sign + mantissa + "E" + (d.exponent < 0 ? "-" : "+") + exp;
  }
  // 0.00123 has exponent -3, so "0." is followed by two zeros and then "123".
  if (d.exponent < 0) return sign + "0." + std::string(-d.exponent - 1, '0') + digits;
  const int intDigits = d.exponent + 1;
  // A whole number from 1e15 up is padded with zeros: 2e16 gives "2" followed by 16 zeros.
  if (intDigits >= static_cast<int>(digits.size())) {
    return sign + digits + std::string(intDigits - digits.size(), '0');
  }
  return sign + digits.substr(0, intDigits) + "." + digits.substr(intDigits);
}

std::string textOf(const CellValue& value) {
  switch (value.type()) {
    case CellValue::Type::Empty:
      return "";
    case CellValue::Type::Number:
      return numberText(value.asNumber());
    case CellValue::Type::Text:
      return std::string(value.asText());
    case CellValue::Type::Boolean:
      return value.asBoolean() ? "True" : "False";
    case CellValue::Type::Error:
      return std::string(spreadsheet::errorName(value.asError()));
  }
  return "";
}

// Only the space character is trimmed; tabs stay.
std::string trimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::optional<double> parseNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  // Spaces and tabs at both ends are dropped before reading.
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  std::string plain;  // the number without thousands separators, for from_chars
  std::size_t i = 0;
  if (text[i] == '+' || text[i] == '-') {
    if (text[i] == '-') plain.push_back('-');
    ++i;
  }
  std::size_t intDigits = 0;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      plain.push_back(text[i]);
      ++intDigits;
    } else if (text[i] == ',' && intDigits > 0 && i + 1 < text.size() && isDigit(text[i + 1])) {
      continue;  // a thousands separator between digits
    } else {
      break;
    }
  }
  std::size_t fracDigits = 0;
  if (i < text.size() && text[i] == '.') {
    plain.push_back('.');
    for (++i; i < text.size() && isDigit(text[i]); ++i, ++fracDigits) plain.push_back(text[i]);
  }
  // A sign or point alone is not a number, so "-", "." and "-." fail here, while ".5" and "5."
  // pass.
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain.push_back(text[i++]);
    std::size_t expDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++expDigits) plain.push_back(text[i]);
    // An exponent mark must be followed by digits, so "1e" and "1e+" fail.
    if (expDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // Out-of-range input such as "1e999" yields nullopt rather than infinity.
  if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool isNumeric(const CellValue& value) {
  if (value.isNumber()) return true;
  return value.isText() && parseNumber(value.asText()).has_value();
}

double toNumber(const CellValue& value) {
  if (value.isNumber()) return value.asNumber();
  if (value.isText()) return parseNumber(value.asText()).value_or(0.0);
  return 0.0;
}

std::string formatValue(const CellValue& value, std::string_view pattern) {
  int decimals = 0;
  // Accepts "0", or "0." followed by at least one zero. "0." alone, "00" and "#,##0" throw.
  if (pattern.empty() || pattern[0] != '0' ||
      (pattern.size() > 1 &&
       (pattern[1] != '.' || pattern.size() == 2 ||
        pattern.substr(2).find_first_not_of('0') != std::string_view::npos))) {
    throw std::invalid_argument("unsupported format pattern: " + std::string(pattern));
  }
  // The number of decimals is the number of zeros after the point: "0.00" gives 2.
  if (pattern.size() > 2) decimals = static_cast<int>(pattern.size() - 2);
  // A non-numeric value such as TRUE or "abc" comes back as its text. A numeric text such as
  // "1,234.5" is rounded like a number.
  if (!isNumeric(value)) return textOf(value);
  return roundedText(toNumber(value), decimals);
}

namespace {

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view upper) {
  return text.size() == upper.size() &&
         std::equal(text.begin(), text.end(), upper.begin(), [](char c, char u) {
           return static_cast<char>((c >= 'a' && c <= 'z') ? c - 32 : c) == u;
         });
}

// What an entry turns into when it does not stay the text as typed.
std::optional<CellValue> convertedEntry(std::string_view text, bool cellIsTextFormat) {
  // The empty check and the apostrophe check both come before the text-format check, so they apply
  // in every cell.
  if (text.empty()) return CellValue();
  if (text[0] == '\'') return CellValue::text(text.substr(1));
  // A text-formatted cell converts nothing else, so "123" stays text there.
  if (cellIsTextFormat) return std::nullopt;
  if (auto number = parseNumber(text)) return CellValue::number(*number);
  if (equalsIgnoringAsciiCase(text, "TRUE")) return CellValue::boolean(true);
  if (equalsIgnoringAsciiCase(text, "FALSE")) return CellValue::boolean(false);
  return std::nullopt;
}

}  // namespace

CellValue valueFromEntry(std::string_view text, bool cellIsTextFormat) {
  auto converted = convertedEntry(text, cellIsTextFormat);
  return converted ? std::move(*converted) : CellValue::text(text);
}

CellValue valueFromEntry(const CellValue& entry, bool cellIsTextFormat) {
  // Non-text values skip every entry rule.
  if (!entry.isText()) return entry;
  auto converted = convertedEntry(entry.asText(), cellIsTextFormat);
  return converted ? std::move(*converted) : entry;
}

}  // namespace sheetapp
