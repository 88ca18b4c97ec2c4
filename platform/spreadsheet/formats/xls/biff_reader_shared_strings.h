#pragma once
// The workbook's shared string table (SST and its CONTINUE records), whose texts the cells of
// every sheet refer to. Read where it stands among the globals, in file order.

#include <cstdint>

#include "platform/spreadsheet/formats/xls/biff_reader_budget.h"
#include "platform/spreadsheet/formats/xls/biff_reader_records.h"
#include "platform/spreadsheet/model/large_buffer.h"
#include "platform/spreadsheet/types/cell_value.h"

namespace spreadsheet::xls::reading {

class SharedStrings {
 public:
  // Reads the table whose SST record `records` gave last, charging its texts to `budget`;
  // `records` reads on after its CONTINUE records. Only a workbook's first table counts.
  void read(StreamWindow& stream, RecordReader& records, const Record& sst, MemoryBudget& budget);

  // The text a cell refers to; beyond the table is damage.
  CellValue text(std::uint32_t index) const {
    if (index >= texts_.size()) failDamaged("共享字符串编号超出字符串表");
    return texts_[index];
  }

 private:
  bool read_ = false;
  LargeBuffer<CellValue> texts_;
};

}  // namespace spreadsheet::xls::reading
