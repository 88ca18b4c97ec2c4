#include "platform/spreadsheet/formats/xls/biff_reader_shared_strings.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/spreadsheet/formats/xls/biff_reader_strings.h"

namespace spreadsheet::xls::reading {
namespace {

// Each text of the table's declared count, in order, from the SST record and the CONTINUE
// records `records` gives after it.
void decode(RecordReader& records, const Record& sst, ConcurrentTextTable& table,
            MemoryBudget& budget) {
  std::vector<Bytes> segments(1, sst.data.subspan(8));
  SegmentReader reader(segments, records, CountPastEnd::Damaged);
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (reader.atEnd()) failDamaged("共享字符串表的字符串少于计数");
    if (const std::optional<StoredChars> chars = reader.charsWithinSegment(2)) {
      // Most texts go from the record straight into their place in the table.
      budget.charge(table.addWritten(chars->utf8Bound(),
                                     [&chars](char* to) { return chars->writeUtf8(to); }));
      continue;
    }
    const std::string_view text = reader.unicodeText(2);
    budget.charge(text.size());
    table.add(text);
  }
}

}  // namespace

SharedStrings::~SharedStrings() {
  if (helper_.joinable()) helper_.join();
}

bool SharedStrings::read(StreamWindow& stream, RecordReader& records, const Record& sst,
                         MemoryBudget& budget) {
  if (table_) return false;
  requireLength(sst, 8);
  const std::uint32_t unique = le32(sst.data.data() + 4);
  // Each string takes at least three bytes of the stream, so a count beyond that is damage.
  const std::uint64_t available = stream.size();
  if (unique > available / 3 + 1) failDamaged("共享字符串表的计数超出记录");
  // The strings' size is not known before they are read; about sixteen bytes each.
  table_.emplace(unique, std::min<std::uint64_t>(available, std::uint64_t{unique} * 16));
  if (unique >= helperFrom_) {
    // A text takes at most two bytes of UTF-8 for each byte it has in the stream: that much
    // of the budget is the helper's.
    const std::uint64_t held = std::min(2 * available, budget.left());
    try {
      helper_ = std::thread(&SharedStrings::decodeOnHelper, this, std::cref(stream.input()),
                            stream.windowBytes(), records.recordStart(), held);
      budget.holdBack(held, [this, held] {
        waitForHelper();
        return held - charged_;
      });
      return true;
    } catch (const std::system_error&) {
      // No thread to be had: the table is read at once, as a small one is.
    }
  }
  decode(records, sst, *table_, budget);
  table_->finish();
  return false;
}

void SharedStrings::decodeOnHelper(const RandomAccessInput& input, std::size_t windowBytes,
                                   std::uint64_t offset, std::uint64_t budgetBytes) {
  MemoryBudget budget(budgetBytes);
  try {
    StreamWindow window(input, windowBytes);
    RecordReader records(window, offset);
    Record sst;
    records.next(sst);
    decode(records, sst, *table_, budget);
    table_->finish();
    tableEnd_ = records.nextStart();
  } catch (...) {
    failure_ = std::current_exception();
    table_->abandon();
  }
  charged_ = budgetBytes - budget.left();
}

void SharedStrings::waitForHelper() {
  if (helper_.joinable()) helper_.join();
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace spreadsheet::xls::reading
