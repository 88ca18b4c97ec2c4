#include "platform/spreadsheet/formats/xls/biff_reader_shared_strings.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff_reader_strings.h"
#include "platform/spreadsheet/types/detail/text_storage.h"

namespace spreadsheet::xls::reading {

void SharedStrings::read(StreamWindow& stream, RecordReader& records, const Record& sst,
                         MemoryBudget& budget) {
  if (read_) return;
  read_ = true;
  requireLength(sst, 8);
  const std::uint32_t unique = le32(sst.data.data() + 4);
  // Each string takes at least three bytes of the stream, so a count beyond that is damage.
  const std::uint64_t available = stream.size();
  if (unique > available / 3 + 1) failDamaged("共享字符串表的计数超出记录");
  // The strings' size is not known before they are read; about sixteen bytes each.
  detail::TextPoolBuilder pool(std::min<std::uint64_t>(available, std::uint64_t{unique} * 16));
  texts_.reserve(unique);
  std::vector<Bytes> segments(1, sst.data.subspan(8));
  SegmentReader reader(segments, records, CountPastEnd::Damaged);
  for (std::uint32_t i = 0; i < unique; ++i) {
    if (reader.atEnd()) failDamaged("共享字符串表的字符串少于计数");
    if (const std::optional<StoredChars> chars = reader.charsWithinSegment(2)) {
      // Most texts go from the record straight into their place in a pool.
      texts_.push_back(
          pool.addWritten(chars->utf8Bound(), [&chars](char* to) { return chars->writeUtf8(to); }));
      budget.charge(texts_.back().asText().size());
      continue;
    }
    const std::string_view text = reader.unicodeText(2);
    budget.charge(text.size());
    texts_.push_back(pool.add(text));
  }
}

}  // namespace spreadsheet::xls::reading
