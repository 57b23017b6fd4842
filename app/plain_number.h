// Numbers on the command line as a user writes them: plain decimal. CLI11 alone reads 0x10
// as 16, 0b11 as 3 and 08 as a bad octal number.
#pragma once

#include <CLI/CLI.hpp>

/// A transform for a numeric option: refuses anything but an optional sign and decimal digits
/// (with `fraction`, and optionally a point and more digits), and drops leading zeros so that
/// no base prefix is read. "--width: Value 0x10 is not a plain decimal number".
CLI::Validator PlainDecimal(bool fraction = false);
