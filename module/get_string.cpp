#include "module/get_string.h"

#include "host/core/module_resources.h"
#include "module/dll_main.h"

const TCHAR* GetString(int id) {
    static TCHAR buffer[256];
    if (!moduleInstance) return nullptr;
    return LoadString(moduleInstance, static_cast<UINT>(id), buffer, sizeof buffer) > 0 ? buffer
                                                                                        : nullptr;
}
