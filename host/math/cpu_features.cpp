#include "host/math/cpu_features.h"

bool CpuHasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        // GCC's and clang's test covers the operating system's support of the registers too.
        return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
    }();
    return has;
}
