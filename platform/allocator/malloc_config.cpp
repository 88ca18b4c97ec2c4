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
// conversion takes 25 huge page faults instead of 31.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:auto,oversize_threshold:0,muzzy_decay_ms:-1";
}
