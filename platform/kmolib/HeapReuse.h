#pragma once
// How the process's heap hands freed memory back.

// Keeps memory the program frees for its next allocations instead of handing
// it back to the system at once: blocks up to 32 MiB come from the heap, and
// up to 64 MiB of free heap is kept. Opening a project, an undo or a table
// fill then reuse pages the previous one freed instead of faulting in new
// ones, which is most of their time on a busy machine. Blocks above 32 MiB
// (a decoded song) still go straight back. Call once, first thing in main.
void keepFreedMemoryForReuse();
