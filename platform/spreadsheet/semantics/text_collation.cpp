/*
 * Wraps an ICU collator reached through the application's ICU function table. It is set up once in
 * the constructor and afterwards used only to make sort keys. Impl owns the collator and closes it
 * when destroyed, which is why TextCollator cannot be copied. sortKey converts UTF-8 to UTF-16,
 * gets ICU's key bytes and returns them as a string whose byte comparison follows the collator's
 * order.
 */
#include "platform/spreadsheet/semantics/text_collation.h"

#include <unicode/uscript.h>

#include <stdexcept>
#include <vector>

#include "platform/spreadsheet/icu/icu_library.h"
#include "platform/spreadsheet/model/utf8.h"

namespace sheetapp {

struct TextCollator::Impl {
  UCollator* collator = nullptr;
  ~Impl() {
    if (collator) spreadsheet::icu::functions().collatorClose(collator);
  }
};

TextCollator::TextCollator(bool matchCase, ChineseOrder order) : impl_(std::make_unique<Impl>()) {
  const auto& icu = spreadsheet::icu::functions();
  UErrorCode status = U_ZERO_ERROR;
  impl_->collator =
      icu.collatorOpen(order == ChineseOrder::Stroke ? "zh@collation=stroke" : "zh", &status);
  // Both failures throw, so a constructed TextCollator always holds an open collator.
  if (U_FAILURE(status) || !impl_->collator) {
    throw std::runtime_error("text collation unavailable: " + std::string(icu.errorName(status)));
  }
  UCollator* collator = impl_->collator;
  // The Chinese tailoring puts Han before Latin; the application puts Latin first.
  const int32_t reorder[] = {USCRIPT_LATIN, USCRIPT_HAN};
  icu.collatorSetReorderCodes(collator, reorder, 2, &status);
  // Secondary strength ignores case differences. Tertiary makes them count, and lower-first then
  // puts "a" before "A".
  icu.collatorSetAttribute(collator, UCOL_STRENGTH, matchCase ? UCOL_TERTIARY : UCOL_SECONDARY,
                           &status);
  if (matchCase) icu.collatorSetAttribute(collator, UCOL_CASE_FIRST, UCOL_LOWER_FIRST, &status);
  // All three calls share one status, and an ICU call does nothing when handed a failing status,
  // so this one check covers each setting.
  if (U_FAILURE(status)) {
    throw std::runtime_error("text collation set-up failed: " + std::string(icu.errorName(status)));
  }
}

TextCollator::~TextCollator() = default;

std::string TextCollator::sortKey(std::string_view utf8) const {
  const auto& icu = spreadsheet::icu::functions();
  const std::u16string text = spreadsheet::utf8ToUtf16(utf8);
  const auto length16 = static_cast<int32_t>(text.size());
  // The first buffer is a guess of 64 bytes plus 4 per UTF-16 unit (10 units give 104). When the
  // key is longer, ICU reports the needed length, and the second call fills a buffer of exactly
  // that size.
  std::vector<uint8_t> key(64 + 4 * text.size());
  int32_t length = icu.collatorGetSortKey(impl_->collator, text.data(), length16, key.data(),
                                          static_cast<int32_t>(key.size()));
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(length);
    length = icu.collatorGetSortKey(impl_->collator, text.data(), length16, key.data(), length);
  }
  // The key ends with a zero byte, which plain comparison does not need.
  return std::string(reinterpret_cast<const char*>(key.data()), length > 0 ? length - 1 : 0);
}

}  // namespace sheetapp
