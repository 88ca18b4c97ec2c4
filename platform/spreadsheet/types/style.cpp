/*
 * Hashes a style from every field and keeps a table that gives each distinct style one id. The
 * table holds styles in a vector indexed by id, with a multimap from hash to ids. intern looks up
 * the hash and compares candidates in full. Id 0 is the default: the constructor adds it, and
 * setDefaultStyle replaces it in place and moves its index entry.
 */
#include "platform/spreadsheet/types/style.h"

#include <functional>

namespace spreadsheet {
namespace {

// Folds value into seed together with shifts of the seed itself, so the same values mixed in
// another order give another hash.
void mix(std::size_t& seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

std::size_t hashColor(const std::optional<Rgb>& c) {
  // The 1 added keeps black (colour number 0) apart from an automatic colour, which hashes to 0.
  return c ? static_cast<std::size_t>(c->colorNumber()) + 1 : 0;
}

std::size_t hashLine(const BorderLine& line) {
  return static_cast<std::size_t>(line.style) * 31 + hashColor(line.color);
}

}  // namespace

std::size_t hashStyle(const Style& s) {
  std::size_t seed = std::hash<std::string>()(s.font.name);
  mix(seed, std::hash<double>()(s.font.size));
  mix(seed, (s.font.bold ? 1 : 0) | (s.font.italic ? 2 : 0) | (s.font.underline ? 4 : 0) |
                (s.font.strikeout ? 8 : 0));
  mix(seed, hashColor(s.font.color));
  mix(seed, hashColor(s.fill));
  mix(seed, hashLine(s.borders.left));
  mix(seed, hashLine(s.borders.right));
  mix(seed, hashLine(s.borders.top));
  mix(seed, hashLine(s.borders.bottom));
  // Vertical times 2 plus the wrap bit is at most 3*2+1 = 7, below the step of 8 for horizontal,
  // so each combination gives its own number.
  mix(seed, static_cast<std::size_t>(s.horizontal) * 8 + static_cast<std::size_t>(s.vertical) * 2 +
                (s.wrapText ? 1 : 0));
  mix(seed, std::hash<std::string>()(s.numberFormat));
  return seed;
}

StyleTable::StyleTable() {
  styles_.emplace_back();
  index_.emplace(hashStyle(styles_.front()), 0);
}

StyleId StyleTable::intern(const Style& style) {
  const std::size_t h = hashStyle(style);
  auto [begin, end] = index_.equal_range(h);
  for (auto it = begin; it != end; ++it) {
    // Different styles can share a hash, so each candidate is compared in full before its id is
    // reused.
    if (styles_[it->second] == style) return it->second;
  }
  const auto id = static_cast<StyleId>(styles_.size());
  styles_.push_back(style);
  index_.emplace(h, id);
  return id;
}

void StyleTable::setDefaultStyle(const Style& style) {
  // Only the entry for id 0 is removed, since another style may have the same hash as the old
  // default.
  auto [begin, end] = index_.equal_range(hashStyle(styles_.front()));
  for (auto it = begin; it != end; ++it) {
    if (it->second == 0) {
      index_.erase(it);
      break;
    }
  }
  styles_.front() = style;
  index_.emplace(hashStyle(style), 0);
}

}  // namespace spreadsheet
