// The program's heap. An analysis of 200,000 hazards holds a few hundred megabytes in millions of small
// records and texts, and the first touch of each 4 KiB page of fresh memory costs the kernel a page
// fault: on a virtual machine, more than all the work an open and a text rendering do. jemalloc takes
// the program's memory in transparent huge pages, one fault per 2 MiB. Only the program is built with
// it: the tests and benchmarks use the C library's heap (the sanitizers replace it anyway).
//
// jemalloc reads this string before its first allocation.
extern "C" {
const char *malloc_conf = "thp:always,metadata_thp:auto";
}
