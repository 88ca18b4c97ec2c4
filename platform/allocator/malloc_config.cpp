// The program's memory comes from jemalloc, told to back it with transparent huge pages.
// Reading or writing a large workbook touches tens of megabytes within milliseconds; on
// 4 KiB pages the page faults alone cost more than the work (about 3 ms per megabyte on a
// virtual machine), on 2 MiB pages they almost vanish. Kernels that leave huge pages to
// madvise (the usual setting) honour this; elsewhere it changes nothing.
//
// Even a huge page is zeroed by the kernel when first touched, so memory freed by one stage
// should serve the next: a conversion frees the 15 MB it read before it builds the file it
// writes. Large blocks therefore come from the ordinary arenas (not from one of their own,
// which unmaps them as soon as they are freed), and freed pages are left for the kernel to
// take back when it needs them (MADV_FREE) rather than unmapped by a timer. A 50,000 x 10
// conversion took 25 huge page faults instead of 31 when this was measured.
//
// One arena serves every thread: the helper threads of a large read or save would otherwise
// each start an arena of their own, and each arena its own huge pages (2 to 4 MiB more for a
// step), for allocations the threads' caches mostly take without the arena's lock.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf =
    "thp:always,metadata_thp:auto,oversize_threshold:0,muzzy_decay_ms:-1,narenas:1";
}
