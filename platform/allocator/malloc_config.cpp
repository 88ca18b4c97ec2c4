// The program's memory comes from jemalloc, told to back it with transparent huge pages.
// Reading or writing a large workbook touches tens of megabytes within milliseconds; on
// 4 KiB pages the page faults alone cost more than the work (about 3 ms per megabyte on a
// virtual machine), on 2 MiB pages they almost vanish. Kernels that leave huge pages to
// madvise (the usual setting) honour this; elsewhere it changes nothing.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:auto";
}
