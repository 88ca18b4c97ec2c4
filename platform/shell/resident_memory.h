#pragma once
// How much memory this process holds in RAM, for the figures of repeated runs.

namespace platform {

// The resident set of this process in kilobytes, as the kernel reports it; -1 when unknown.
long residentKilobytes();

}  // namespace platform
