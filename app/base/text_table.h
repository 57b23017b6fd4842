// Plain-text tables for the program's listings: columns as wide as their widest cell, two
// spaces apart, no trailing blanks.
#pragma once

#include <ostream>
#include <string>
#include <vector>

using TextRow = std::vector<std::string>;

/// Writes `rows` (the first is usually the heading) one line each.
void PrintTable(const std::vector<TextRow>& rows, std::ostream& out);
