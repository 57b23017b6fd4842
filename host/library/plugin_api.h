// What a plug-in module and the host agree on at the library boundary: the instance handle,
// the entry-point reasons, the signatures of the exports and the host's version word.
#pragma once

#include "host/base/max_types.h"

class ClassDesc;

/// A loaded module's instance handle. Its value is the address where the module's image is
/// mapped, so the host can find the module's resources from it.
using HINSTANCE = struct HINSTANCE__*;

/// Reasons the host gives the module's entry point.
inline constexpr ULONG DLL_PROCESS_DETACH = 0;
inline constexpr ULONG DLL_PROCESS_ATTACH = 1;
inline constexpr ULONG DLL_THREAD_ATTACH = 2;
inline constexpr ULONG DLL_THREAD_DETACH = 3;

/// The entry point and the four queries every module exports.
using DllMainProc = BOOL (*)(HINSTANCE instance, ULONG reason, void* reserved);
using LibDescriptionProc = const TCHAR* (*)();
using LibNumberClassesProc = int (*)();
using LibClassDescProc = ClassDesc* (*)(int i);
using LibVersionProc = ULONG (*)();

/// A version word: host release in the high 16 bits, API number in bits 8 to 15, SDK revision
/// in the low byte.
constexpr ULONG MakeLibVersion(ULONG release, ULONG api, ULONG sdkRevision) {
    return (release & 0xFFFF) << 16 | (api & 0xFF) << 8 | (sdkRevision & 0xFF);
}
constexpr ULONG LibVersionRelease(ULONG version) {
    return version >> 16;
}
constexpr ULONG LibVersionApi(ULONG version) {
    return (version >> 8) & 0xFF;
}
constexpr ULONG LibVersionSdkRevision(ULONG version) {
    return version & 0xFF;
}

inline constexpr ULONG HOST_RELEASE = 4000;
inline constexpr ULONG HOST_API_NUMBER = 8;
inline constexpr ULONG HOST_SDK_REVISION = 0;
/// The version word of this host; a module must report the same API number to be loaded.
inline constexpr ULONG HOST_LIB_VERSION =
    MakeLibVersion(HOST_RELEASE, HOST_API_NUMBER, HOST_SDK_REVISION);

/// The instance handle of the loaded image (program or library) that contains `address`; null
/// when no loaded image contains it.
HINSTANCE GetModuleHandleFromAddress(const void* address);
