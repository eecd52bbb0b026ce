// Heap growth for a program whose threads allocate side by side. The C library gives each
// thread a heap of its own and grows it a few pages at a time, each step changing the
// process's memory map; while one thread changes the map, every other thread that touches
// a page for the first time (a read buffer, a stack) waits for it. Growing each heap in
// larger steps leaves fewer such changes. For a program's own threads (the command's
// tree search), never for a library, whose host owns its heap settings.
#pragma once

namespace vorlex::platform {

// Makes the heaps grow in steps of a megabyte, and serve blocks below 1 MiB from the
// heap rather than from mappings of their own. Call before the threads start. Does
// nothing where the C library has no such setting.
void growHeapsInLargeSteps();

}  // namespace vorlex::platform
