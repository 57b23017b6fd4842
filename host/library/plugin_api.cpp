#include "host/library/plugin_api.h"

#include <dlfcn.h>

HINSTANCE GetModuleHandleFromAddress(const void* address) {
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}
