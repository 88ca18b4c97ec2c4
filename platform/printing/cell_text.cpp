/*
 * Turns a cell value into the text it shows and picks the alignment that a General-aligned style
 * gives it. A number goes through applyDigitPattern when its format is a plain digit pattern, and
 * through general otherwise. Both rest on fixedDigits, which rounds the decimal digits of printf's
 * 15-significant-digit form rather than the binary value.
 */
#include "platform/printing/cell_text.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace printing {
namespace {

using spreadsheet::CellValue;
using spreadsheet::HorizontalAlignment;

// The number of characters that General output may use, not counting the sign.
constexpr int kGeneralWidth = 11;

// |value| rounded half away from zero to `decimals` places, in plain decimal notation.
// The value is first reduced to its 15 significant digits, so 2.675 shows as 2.68.
std::string fixedDigits(double magnitude, int decimals) {
  char buf[64];
  // Gives one digit, a point, 14 digits, 'e', then the signed exponent starting at buf[17].
  std::snprintf(buf, sizeof buf, "%.14e", magnitude);
  // buf: d.dddddddddddddde±XX
  std::string digits;
  digits += buf[0];
  digits.append(buf + 2, 14);
  const int exponent = std::atoi(buf + 17);
  // The decimal point sits after digit number exponent + 1 (may be outside the digits).
  int pointPos = exponent + 1;
  if (pointPos <= 0) {
    // For example 0.00123 has exponent -3, so pointPos is -2; three zeros go in front and pointPos
    // becomes 1, giving integer part "0" and fraction "00123".
    digits.insert(0, static_cast<std::size_t>(1 - pointPos), '0');
    pointPos = 1;
  }
  // Pads with zeros so that digits[keep], the digit that decides the rounding, exists.
  if (static_cast<int>(digits.size()) < pointPos + decimals + 1) {
    digits.append(static_cast<std::size_t>(pointPos + decimals + 1 - digits.size()), '0');
  }
  const int keep = pointPos + decimals;
  const bool roundUp = digits[keep] >= '5';
  digits.resize(keep);
  if (roundUp) {
    int i = keep - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(0, 1, '1');
      ++pointPos;
    }
  }
  std::string intPart = digits.substr(0, pointPos);
  const std::size_t nonZero = intPart.find_first_not_of('0');
  // Leading zeros are dropped, but at least "0" is kept.
  intPart = nonZero == std::string::npos ? "0" : intPart.substr(nonZero);
  if (decimals == 0) return intPart;
  return intPart + "." + digits.substr(pointPos);
}

std::string trimFraction(std::string s) {
  // Text without a point is returned unchanged, so zeros in "100" stay.
  if (s.find('.') == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

std::string scientific(double magnitude) {
  char buf[64];
  // Mantissa digits so that "d.dddddE+XX" keeps to the general width.
  for (int decimals = 5; decimals >= 0; --decimals) {
    std::snprintf(buf, sizeof buf, "%.*E", decimals, magnitude);
    std::string s = buf;
    const std::size_t e = s.find('E');
    std::string mantissa = trimFraction(s.substr(0, e));
    std::string exponent = s.substr(e + 1);  // "+11", "-07", "+100"
    s = mantissa + "E" + exponent;
    if (static_cast<int>(s.size()) <= kGeneralWidth) return s;
  }
  return buf;
}

std::string general(double value) {
  // Infinities and NaN show as "#NUM!".
  if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : "#NUM!";
  const std::string sign = value < 0 ? "-" : "";
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e11 || magnitude < 1e-9) return sign + scientific(magnitude);
  const int intDigits =
      magnitude >= 1 ? static_cast<int>(std::floor(std::log10(magnitude))) + 1 : 1;
  // The decimals fill whatever the integer digits and the point leave of the 11 characters. For
  // example 1234.5678 gets 6 decimals, "1234.567800", which is trimmed to "1234.5678".
  const int decimals = std::max(0, kGeneralWidth - intDigits - 1);
  std::string s = trimFraction(fixedDigits(magnitude, decimals));
  // If the text is still longer than 11 characters, the value is shown as a rounded whole number.
  if (static_cast<int>(s.size()) > kGeneralWidth) s = trimFraction(fixedDigits(magnitude, 0));
  // A value that rounds to zero shows in exponent form rather than as "0".
  if (s == "0") return sign + scientific(magnitude);
  return sign + s;
}

// Takes an unsigned digit string: "1234567.89" becomes "1,234,567.89".
std::string groupThousands(const std::string& fixed) {
  const std::size_t point = fixed.find('.');
  std::string intPart = fixed.substr(0, point);
  const std::string rest = point == std::string::npos ? "" : fixed.substr(point);
  for (int i = static_cast<int>(intPart.size()) - 3; i > 0; i -= 3) intPart.insert(i, ",");
  return intPart + rest;
}

// A digit pattern: "0", "0.00", "#,##0.0", "0%"; false for anything else.
bool applyDigitPattern(double value, std::string_view format, std::string& out) {
  bool percent = false;
  if (!format.empty() && format.back() == '%') {
    percent = true;
    format.remove_suffix(1);
  }
  const std::size_t point = format.find('.');
  const std::string_view intPattern = format.substr(0, point);
  const std::string_view fracPattern =
      point == std::string_view::npos ? std::string_view{} : format.substr(point + 1);
  // The integer part may hold only '#', '0' and ',' and must end in '0', and the fraction only
  // '0's. So "#,##0.00" is accepted, while "0.0#" falls back to General.
  if (intPattern.empty() || intPattern.find_first_not_of("#0,") != std::string_view::npos ||
      intPattern.back() != '0' || fracPattern.find_first_not_of('0') != std::string_view::npos) {
    return false;
  }
  if (percent) value *= 100;
  std::string s = fixedDigits(std::fabs(value), static_cast<int>(fracPattern.size()));
  if (intPattern.find(',') != std::string_view::npos) s = groupThousands(s);
  // The minus sign is kept only when a non-zero digit remains, so -0.004 under "0.00" shows
  // "0.00".
  const bool negative = value < 0 && s.find_first_not_of("0.,") != std::string::npos;
  out = (negative ? "-" : "") + s + (percent ? "%" : "");
  return true;
}

}  // namespace

std::string displayText(const CellValue& value, const std::string& numberFormat) {
  switch (value.type()) {
    case CellValue::Type::Empty:
      return {};
    case CellValue::Type::Text:
      return std::string(value.asText());
    case CellValue::Type::Boolean:
      return value.asBoolean() ? "TRUE" : "FALSE";
    case CellValue::Type::Error:
      return std::string(spreadsheet::errorName(value.asError()));
    case CellValue::Type::Number:
      break;
  }
  std::string out;
  // "General" and "@" skip the pattern check; so does any format it rejects, which then goes to
  // general.
  if (numberFormat != "General" && numberFormat != "@" &&
      applyDigitPattern(value.asNumber(), numberFormat, out)) {
    return out;
  }
  return general(value.asNumber());
}

HorizontalAlignment effectiveAlignment(const CellValue& value, HorizontalAlignment styled) {
  if (styled != HorizontalAlignment::General) return styled;
  switch (value.type()) {
    case CellValue::Type::Number:
      return HorizontalAlignment::Right;
    case CellValue::Type::Boolean:
    case CellValue::Type::Error:
      return HorizontalAlignment::Center;
    default:
      return HorizontalAlignment::Left;
  }
}

}  // namespace printing
