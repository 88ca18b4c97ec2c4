#include "platform/spreadsheet/semantics/text_collation.h"

#include <unicode/coll.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <stdexcept>
#include <vector>

namespace sheetapp {

struct TextCollator::Impl {
  std::unique_ptr<icu::Collator> collator;
};

TextCollator::TextCollator(bool matchCase, ChineseOrder order) : impl_(std::make_unique<Impl>()) {
  auto& collator_ = impl_->collator;
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(order == ChineseOrder::Stroke ? "zh@collation=stroke" : "zh");
  collator_.reset(icu::Collator::createInstance(locale, status));
  if (U_FAILURE(status) || !collator_) {
    throw std::runtime_error("text collation unavailable: " + std::string(u_errorName(status)));
  }
  // The Chinese tailoring puts Han before Latin; the application puts Latin first.
  const int32_t reorder[] = {USCRIPT_LATIN, USCRIPT_HAN};
  collator_->setReorderCodes(reorder, 2, status);
  collator_->setAttribute(UCOL_STRENGTH, matchCase ? UCOL_TERTIARY : UCOL_SECONDARY, status);
  if (matchCase) collator_->setAttribute(UCOL_CASE_FIRST, UCOL_LOWER_FIRST, status);
  if (U_FAILURE(status)) {
    throw std::runtime_error("text collation set-up failed: " + std::string(u_errorName(status)));
  }
}

TextCollator::~TextCollator() = default;

std::string TextCollator::sortKey(std::string_view utf8) const {
  const icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  std::vector<uint8_t> key(64 + 4 * static_cast<std::size_t>(text.length()));
  const auto& collator_ = impl_->collator;
  int32_t length = collator_->getSortKey(text, key.data(), static_cast<int32_t>(key.size()));
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(length);
    length = collator_->getSortKey(text, key.data(), length);
  }
  // The key ends with a zero byte, which plain comparison does not need.
  return std::string(reinterpret_cast<const char*>(key.data()), length > 0 ? length - 1 : 0);
}

std::string foldCase(std::string_view utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  std::string out;
  text.foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(out);
  return out;
}

}  // namespace sheetapp
