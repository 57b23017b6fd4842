// Floats written as the shortest decimal that reads back as the same float, so that 0.1f is
// written as 0.1 rather than as the double it widens to, and text round-trips exactly.
#pragma once

#include <string>

/// The shortest decimal text of `value` that reads back as it ("0.1", "25", "1e-07");
/// "0" for a value that is not finite.
std::string ShortestText(float value);
/// That decimal as a double, for writers that print doubles shortest themselves.
double Shortest(float value);
