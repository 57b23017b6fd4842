// The module's access to its own string table, for every user-visible text it shows.
#pragma once

#include "host/base/max_types.h"

/// The text of string resource `id`, in a buffer shared by all calls (copy it before the next
/// call); texts longer than 255 characters are cut. Null before the entry point has run or when
/// there is no such string.
const TCHAR* GetString(int id);
