#pragma once
// Produces chunks on a second thread while the caller consumes them, in order: inflating a
// large part and reading its XML then overlap on two cores.

#include <cstddef>
#include <functional>
#include <string_view>

namespace spreadsheet::xlsx {

// `produce` fills a buffer of `chunkSize` bytes and returns how many it wrote, 0 at the end;
// it runs on the second thread, never at the same time as anything else the caller does
// with the producer's state. `consume` gets each chunk on the calling thread. An exception
// from either ends both and reaches the caller; `produce` is not called again after it.
void pipelineChunks(std::size_t chunkSize, const std::function<std::size_t(char*)>& produce,
                    const std::function<void(std::string_view)>& consume);

}  // namespace spreadsheet::xlsx
