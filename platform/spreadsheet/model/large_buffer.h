#pragma once
// The large buffers of a workbook that readers fill at once (a file's bytes, a string
// table): vectors whose blocks of a megabyte or more come in huge pages, where the first
// touch of fresh memory costs next to nothing (see platform/allocator/huge_pages.h).

#include <vector>

#include "platform/allocator/huge_pages.h"

namespace spreadsheet {

template <typename T>
using LargeBuffer = std::vector<T, platform::LargeBlockAllocator<T>>;

}  // namespace spreadsheet
