#pragma once

// Heap allocations made by this program so far; the benchmark replaces the
// global allocation functions to count them.
long long HeapAllocations();
