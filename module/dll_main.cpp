#include "module/dll_main.h"

#include "host/ui/controls_init.h"

bool controlsInitialised = false;

extern "C" BOOL DllMain(HINSTANCE instance, ULONG, void*) {
    moduleInstance = instance;
    if (!controlsInitialised) {
        controlsInitialised = true;
        InitCustomControls(instance);
        InitCommonControls();
    }
    return TRUE;
}
