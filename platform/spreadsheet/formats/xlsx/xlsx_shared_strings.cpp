/*
 * Collects the distinct cell texts of a workbook being written and then emits them as the
 * shared-strings part. indexOf looks each text up in an open-addressed slot table; each slot packs
 * a 32-bit hash tag beside the text's index plus one, so zero marks a free slot. The texts are
 * kept as views in the order they were first seen, and that order is also their index order in
 * write. Every cell text must pass through indexOf before write runs, because write reports the
 * total reference count and the unique count that those calls gathered.
 */
#include "platform/spreadsheet/formats/xlsx/xlsx_shared_strings.h"

#include <functional>

#include "platform/spreadsheet/formats/xlsx/xlsx_namespaces.h"
#include "platform/spreadsheet/formats/xlsx/xlsx_text_escape.h"
#include "platform/spreadsheet/formats/xlsx/xml_stream.h"

namespace spreadsheet::xlsx {
namespace {

// A byte of text takes at most seven in the part ("_x0001_"); each entry adds its tags.
constexpr std::uint64_t kMaxStoredBytesPerByte = 7;
constexpr std::uint64_t kEntryMarkupBytes = 64;
constexpr std::uint64_t kPartMarkupBytes = 512;
constexpr std::size_t kInitialSlots = 1024;

bool isXmlSpace(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n';
}

void writeEntry(XmlStream& xml, std::string_view stored) {
  xml.raw("<si><t");
  // Readers trim leading and trailing spaces unless told to keep them.
  if (!stored.empty() && (isXmlSpace(stored.front()) || isXmlSpace(stored.back()))) {
    xml.attribute("xml:space", "preserve");
  }
  xml.raw(">");
  xml.text(stored);
  xml.raw("</t></si>");
}

}  // namespace

SharedStrings::SharedStrings() : slots_(kInitialSlots, 0) {}

std::uint32_t SharedStrings::indexOf(std::string_view text) {
  ++references_;
  // The hash shifted right by 32 becomes the tag. Its low bits, masked by the power-of-two table
  // size, pick the first slot to probe.
  const auto tag = static_cast<std::uint32_t>(std::hash<std::string_view>{}(text) >> 32);
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = tag & mask;
  // Linear probing stops at the first free slot, which is where a new text is then placed.
  for (; slots_[slot] != 0; slot = (slot + 1) & mask) {
    const std::uint64_t entry = slots_[slot];
    if (entry >> 32 != tag) continue;
    const std::string_view& known = texts_[static_cast<std::uint32_t>(entry) - 1];
    // Copies of one cell text share its characters.
    if ((known.data() == text.data() && known.size() == text.size()) || known == text) {
      return static_cast<std::uint32_t>(entry) - 1;
    }
  }
  const auto index = static_cast<std::uint32_t>(texts_.size());
  texts_.push_back(text);
  textBytes_ += text.size();
  slots_[slot] = (std::uint64_t{tag} << 32) | (index + 1);
  // Doubling keeps the size a power of two, so the mask stays valid. For example, the 513th text
  // in 1024 slots makes 1026 > 1024, and the table grows to 2048.
  if (texts_.size() * 2 > slots_.size()) grow(slots_.size() * 2);
  return index;
}

void SharedStrings::grow(std::size_t slots) {
  std::vector<std::uint64_t> old(slots, 0);
  old.swap(slots_);
  const std::size_t mask = slots - 1;
  for (const std::uint64_t entry : old) {
    if (entry == 0) continue;
    // Only the tag decides the new slot; the index half is copied unchanged, so indices already
    // returned stay valid.
    std::size_t slot = (entry >> 32) & mask;
    while (slots_[slot] != 0) slot = (slot + 1) & mask;
    slots_[slot] = entry;
  }
}

std::uint64_t SharedStrings::sizeBound() const {
  // Worst case: every text byte is escaped to seven bytes, plus fixed tag overhead for each entry
  // and for the part.
  return textBytes_ * kMaxStoredBytesPerByte + texts_.size() * kEntryMarkupBytes + kPartMarkupBytes;
}

void SharedStrings::write(XmlStream& xml) const {
  xml.declaration();
  xml.start("sst");
  xml.attribute("xmlns", kSpreadsheetNamespace);
  xml.attribute("count", references_);
  xml.attribute("uniqueCount", static_cast<std::uint64_t>(texts_.size()));
  xml.endStart();
  for (const std::string_view text : texts_) {
    if (needsXlsxEscape(text)) {
      writeEntry(xml, escapeXlsxText(text));
    } else {
      writeEntry(xml, text);
    }
  }
  xml.end("sst");
}

}  // namespace spreadsheet::xlsx
