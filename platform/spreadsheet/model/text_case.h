#pragma once
// Letter case folded for comparing texts without regard to case (Unicode full case folding,
// through ICU for texts that are not plain ASCII).

#include <string>
#include <string_view>

namespace spreadsheet {

std::string foldCase(std::string_view utf8);

}  // namespace spreadsheet
