// The reference of the module's parameters, as `velorin params` prints it: per class, every
// parameter of its block with its type, default, editor range, animation, dimension, what
// evaluation makes of it and what it means, all as the module itself describes them.
#pragma once

#include <ostream>
#include <vector>

class ClassDesc;

/// Prints the reference of each of `classes`, in order, a blank line between classes.
void PrintParamReference(const std::vector<ClassDesc*>& classes, std::ostream& out);
