#include "host/core/assert1.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

void DefaultAssertHandler(int line, const char* file) {
    std::fprintf(stderr, "%s:%d: assertion failed\n", file, line);
    std::abort();
}

std::atomic<AssertHandler> currentHandler{&DefaultAssertHandler};

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    return currentHandler.exchange(handler ? handler : &DefaultAssertHandler);
}

void AssertionFailed(int line, const char* file) {
    currentHandler.load()(line, file);
}
