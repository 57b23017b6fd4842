#include "resources/get_string.h"

#include "host/library/module_resources.h"
#include "resources/module_instance.h"

const TCHAR* GetString(int id) {
    static TCHAR buffer[256];
    if (!moduleInstance) return nullptr;
    return LoadString(moduleInstance, static_cast<UINT>(id), buffer, sizeof buffer) > 0 ? buffer
                                                                                        : nullptr;
}
