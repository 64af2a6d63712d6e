#pragma once
// Heap allocations made by this program so far; benchmarks show a path makes none by reading it
// before and after. The count comes from a replacement of the global operator new.
namespace bench {
long long AllocationCount();
}
