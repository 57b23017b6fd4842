// Checks shared by the damage tests of the module's loaders: a saved object cut short at every
// byte, and loads of counts that no file could back.
#pragma once

#include "host/core/io_result.h"
#include "tests/support/chunk_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

/// Loads every prefix of `saved` (a saved object's own chunks) through `load`, which makes a
/// fresh object, loads it and then uses it. A prefix ending between two top-level chunks holds
/// whole chunks and must load; any other must be refused, since some chunk then claims more
/// bytes than are left.
inline void ExpectCutsLoadOnlyAtChunkBoundaries(
    const std::vector<unsigned char>& saved,
    const std::function<IOResult(std::span<const unsigned char>)>& load) {
    const std::vector<std::size_t> boundaries = TopLevelBoundaries(saved);
    ASSERT_EQ(boundaries.back(), saved.size()) << "the saved chunks tile the bytes";
    for (std::size_t size = 0; size <= saved.size(); ++size) {
        bool whole = std::find(boundaries.begin(), boundaries.end(), size) != boundaries.end();
        EXPECT_EQ(load(std::span(saved).first(size)), whole ? IO_OK : IO_ERROR)
            << "cut to " << size << " of " << saved.size() << " bytes";
    }
}
