#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace host {

// The GL driver keeps some allocations for the life of the process and is
// unloaded before the leak check runs, so they would be reported as leaks in
// an unknown module. They are not ours: while one of these lives (context
// creation, shader building, drawing), the leak checker ignores new allocations.
class DriverAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
#endif
};

}  // namespace host
