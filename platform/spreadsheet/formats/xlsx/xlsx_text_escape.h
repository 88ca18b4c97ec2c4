#pragma once
// The .xlsx form of texts that XML cannot carry as they are. Characters XML 1.0 forbids
// (control characters but tab and line feed, U+FFFE, U+FFFF) and the carriage return,
// which XML parsers turn into a line feed, are stored as "_xHHHH_"; an underscore that
// would start such a sequence in the text itself is stored as "_x005F_". The readers of
// the application decode both; so does ours.

#include <string>
#include <string_view>

namespace spreadsheet::xlsx {

// Whether `text` must go through escapeXlsxText before it is written: true for any
// character named above, a text that looks like an escape, or bytes that are not UTF-8.
bool needsXlsxEscape(std::string_view text);

// The text as it is stored; malformed UTF-8 becomes U+FFFD, so the result is always
// well-formed XML text once the XML special characters are escaped by the writer.
std::string escapeXlsxText(std::string_view text);

// Whether `name` can stand in an XML attribute as it is, where no escape is decoded and
// line ends and tabs turn into spaces: valid UTF-8 without control characters, U+FFFE or
// U+FFFF. Sheet names must be such names.
bool isPlainXmlName(std::string_view name);

// The text a stored "_xHHHH_" sequence stands for; a pair of escaped surrogates is one
// character, an unpaired one U+FFFD.
std::string decodeXlsxEscapes(std::string_view text);

}  // namespace spreadsheet::xlsx
