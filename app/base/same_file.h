// Whether two names reach one file, so that a command never writes its output over one of
// its own inputs.
#pragma once

#include <string>

/// True when `a` and `b` both name an existing regular file, and it is the same one (device
/// and inode), through links of any kind.
bool IsSameFile(const std::string& a, const std::string& b);

/// Throws AppError naming `output` when it is the same file as `input`: "the output is the
/// same file as the input INPUT".
void RefuseOutputOverInput(const std::string& output, const std::string& input);
