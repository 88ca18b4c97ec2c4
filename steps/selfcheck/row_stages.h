#pragma once
// Stages 4 to 7 of the self-check run, on the rows A2:K of the working sheet: the previous
// variance, the sort by variance, the removal of zero rows and the shelf numbers.

#include "steps/selfcheck/selfcheck_context.h"

namespace steps {

// Stage 4: column K from the previous variance handling document, when there is one.
void 填入上次盈亏数量(自查运行& self);

// Stage 5, the sort of rows 2 to n of columns A to K by column H. Reports its own failures.
void 按H列排序(自查运行& self, int n);

// Stage 6, removes the rows whose variance and previous variance are both zero; n becomes
// the new last row when rows went. Reports its own failures.
void 删除零值行(自查运行& self, int& n);

// Stage 7: column B from the electronic shelf table, when there is one; n is the last row
// stage 6 logged.
void 填入货架号(自查运行& self, int n);

}  // namespace steps
