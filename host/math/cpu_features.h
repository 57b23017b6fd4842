// What the processor offers beyond the x86-64 baseline the build targets, for the evaluations
// that pick an 8-wide path at run time.
#pragma once

/// Whether this processor (and the system, which must save the wider registers) runs AVX2
/// code with FMA, which the 8-wide kernels also use (processors with AVX2 have it). Asked
/// once; the same answer for the whole run.
bool CpuHasAvx2();
