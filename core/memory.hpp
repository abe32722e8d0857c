// Memory for the tables of a run.
//
// A run fills a few large tables once each (H and the factor of ketrane, the 274×274 tables of
// dovalin), and the first touch of each fresh 4 KiB page is a trap into the kernel: in dovalin
// a third of the time went there. `use_huge_pages_for_tables` makes the heap serve every
// block, large ones included, and offers the heap for transparent huge pages, so that where
// the kernel grants them one trap fills 2 MiB. It changes no value and no verdict; where the
// allocator or the kernel ignores the advice, every block is served as before. The heap keeps
// 16 MiB of address space from the start; the tables of a run then come from it.
#pragma once

namespace core {

// Called once by the programs before the certificate is read.
void use_huge_pages_for_tables();

}  // namespace core
