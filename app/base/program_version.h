// The program's version, as the build states it, for --version and the files it writes.
#pragma once

/// "1.2.0".
const char* ProgramVersion();
