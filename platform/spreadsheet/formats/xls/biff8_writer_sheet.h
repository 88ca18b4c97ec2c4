#pragma once
// One worksheet's BIFF8 substream: page set-up, column and row formats, cells, window and
// merged ranges.

#include <vector>

#include <vector>

#include "platform/spreadsheet/formats/xls/biff8_writer_buffer.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_sst.h"
#include "platform/spreadsheet/formats/xls/biff8_writer_styles.h"
#include "platform/spreadsheet/model/sheet_model.h"

namespace spreadsheet::xls {

// The shared-string index of every text cell of the sheet (`textCells` of them), in row-major
// order; checks that each text fits a cell (platform::Error 1004 when not).
std::vector<std::uint32_t> addSheetTexts(const SheetModel& sheet, std::size_t textCells,
                                         SharedStringTable& strings);

// Appends the sheet's substream (BOF to EOF) to `out`; `textIndexes` are the sheet's
// addSheetTexts. Throws platform::Error (1004) for content BIFF8 cannot hold.
void writeSheetSubstream(Biff8Buffer& out, const SheetModel& sheet, bool active, const XfTable& xfs,
                         const std::vector<std::uint32_t>& textIndexes);

// The RK form of a number when it has one (integers of 30 bits, numbers with two decimals,
// doubles whose low 34 bits are zero).
bool encodeRk(double value, std::uint32_t& rk);

}  // namespace spreadsheet::xls
