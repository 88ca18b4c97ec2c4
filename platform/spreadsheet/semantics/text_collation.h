#pragma once
// Text order and text equality as the application uses them in a Chinese setting: digits,
// then Latin letters, then Chinese characters by pinyin (or by stroke), letter case ignored
// unless asked for.

#include <memory>
#include <string>
#include <string_view>

#include "platform/spreadsheet/model/text_case.h"

namespace sheetapp {

enum class ChineseOrder { Pinyin, Stroke };

class TextCollator {
 public:
  explicit TextCollator(bool matchCase = false, ChineseOrder order = ChineseOrder::Pinyin);
  ~TextCollator();
  TextCollator(const TextCollator&) = delete;
  TextCollator& operator=(const TextCollator&) = delete;

  // A byte string whose plain byte order is the text order.
  std::string sortKey(std::string_view utf8) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The text with letter case folded, for equality without regard to case.
using spreadsheet::foldCase;

}  // namespace sheetapp
