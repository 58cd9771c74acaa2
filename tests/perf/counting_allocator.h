// A global operator new that counts the allocations made while counting is on. It lives in a file
// of its own so the compiler never sees it inlined into the code it counts.
#pragma once

extern bool allocationCounting;
extern long allocationCount;
