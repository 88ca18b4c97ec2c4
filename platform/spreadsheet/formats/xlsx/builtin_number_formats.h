#pragma once
// The number formats that .xlsx files refer to by id alone, without a <numFmt> entry.

#include <optional>
#include <string>
#include <string_view>

namespace spreadsheet::xlsx {

// The format code of a built-in id as a Simplified Chinese installation shows it; nullopt
// for ids that are not built in.
std::optional<std::string_view> builtinNumberFormat(int id);

// The built-in id that every installation shows the same way for this code (General, "0",
// "0.00", "@", percentages, ...); nullopt when the code must be stored as a custom format.
std::optional<int> portableBuiltinId(std::string_view code);

}  // namespace spreadsheet::xlsx
