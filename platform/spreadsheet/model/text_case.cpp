#include "platform/spreadsheet/model/text_case.h"

#include <stdexcept>

#include "platform/spreadsheet/icu/icu_library.h"
#include "platform/spreadsheet/model/utf8.h"

namespace spreadsheet {

std::string foldCase(std::string_view utf8) {
  // ASCII folds to ASCII by lowering A-Z; no other character folds into ASCII unless it is
  // itself outside it (the Kelvin sign to k), so only other texts need ICU.
  if (isAscii(utf8)) {
    std::string out(utf8);
    for (char& c : out) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
  }
  const auto& icu = spreadsheet::icu::functions();
  const std::u16string text = utf8ToUtf16(utf8);
  std::u16string folded(text.size() + 16, u'\0');
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        icu.strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), text.data(),
                        static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      folded.resize(static_cast<std::size_t>(length));
      continue;
    }
    if (U_FAILURE(status)) {
      throw std::runtime_error(std::string("case folding failed: ") + icu.errorName(status));
    }
    std::string out;
    appendUtf16AsUtf8(folded.data(), static_cast<std::size_t>(length), out);
    return out;
  }
}

}  // namespace spreadsheet
