#pragma once
// The workbook's shared string table (SST and its CONTINUE records), whose texts the cells of
// every sheet refer to. A large table is decoded on a helper thread while the rest of the
// workbook is read, each cell taking its text as soon as it is ready; a small one, as most
// are, at once, where a thread would cost more than it saves. Either way a file comes to what
// reading it in order comes to: a failure of the table wins over any failure after it.

#include <cstdint>
#include <exception>
#include <optional>
#include <thread>

#include "platform/spreadsheet/formats/xls/biff_reader_budget.h"
#include "platform/spreadsheet/formats/xls/biff_reader_records.h"
#include "platform/spreadsheet/model/concurrent_text_table.h"

namespace spreadsheet::xls::reading {

class SharedStrings {
 public:
  explicit SharedStrings(std::uint32_t helperFrom) : helperFrom_(helperFrom) {}
  ~SharedStrings();
  SharedStrings(const SharedStrings&) = delete;
  SharedStrings& operator=(const SharedStrings&) = delete;

  // Reads the table whose SST record `records` gave last, charging its texts to `budget`;
  // `records` reads on after it. Only a workbook's first table counts. True when a helper
  // thread took the table: the caller need not read on through its CONTINUE records, and
  // tableEnd() says where the records after them start.
  bool read(StreamWindow& stream, RecordReader& records, const Record& sst, MemoryBudget& budget);

  // The text a cell refers to: beyond the table is damage, and a table that failed before
  // this text throws its failure.
  CellValue text(std::uint32_t index) {
    if (!table_ || index >= table_->size()) failDamaged("共享字符串编号超出字符串表");
    if (CellValue text = table_->at(index); text.isText()) return text;
    waitForHelper();  // a table ends without a text only by failing
    failDamaged("共享字符串表的字符串少于计数");
  }

  // Once the rest of the workbook is read, or has failed: waits for the helper and throws its
  // failure, which came first in the file.
  void finish() { waitForHelper(); }
  // After finish(), for a table the helper took: where the records after it start.
  std::uint64_t tableEnd() const { return tableEnd_; }

 private:
  void decodeOnHelper(const RandomAccessInput& input, std::size_t windowBytes, std::uint64_t offset,
                      std::uint64_t budgetBytes);
  // Joins the helper, if there is one, and throws its failure.
  void waitForHelper();

  const std::uint32_t helperFrom_;
  std::optional<ConcurrentTextTable> table_;
  std::thread helper_;
  // Set by the helper before it ends: its failure, what it charged of its budget, and where
  // the records after the table start.
  std::exception_ptr failure_;
  std::uint64_t charged_ = 0;
  std::uint64_t tableEnd_ = 0;
};

}  // namespace spreadsheet::xls::reading
