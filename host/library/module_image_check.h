// The checks a module's file must pass before the system loader may map it: headers and loaded
// segments inside the file, and resource records whole, with a version record among them.
#pragma once

#include <cstddef>
#include <string>

/// Why the module image `bytes` (the whole file) must not be opened, or empty when it may. A
/// file whose headers or loaded segments end past its end is "the file is cut short": the
/// system loader would map the missing pages and the module would fault on first touching
/// them.
std::string CheckModuleImage(const void* bytes, std::size_t size);
