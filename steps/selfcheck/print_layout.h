#pragma once
// Stages 8 to 17 of the self-check run: the working sheet becomes the print sheet of eleven
// columns (title row, header, numbered lines, formats, widths, A4 page set-up, negative
// marks, row heights) and loses the rows without an item number.

#include "steps/selfcheck/selfcheck_context.h"

namespace steps {

// Stages 8 to 16.
void 设置打印格式(自查运行& self);

// Stage 17: deletes the rows from 3 on whose item number is blank, numbers column A again,
// deletes every row below the last item and fits the print area to what is left.
void 清理空白行(自查运行& self);

}  // namespace steps
