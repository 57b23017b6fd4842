#include "app/base/program_version.h"

const char* ProgramVersion() {
    return VELORIN_VERSION;
}
