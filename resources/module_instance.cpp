#include "resources/module_instance.h"

HINSTANCE moduleInstance = nullptr;
