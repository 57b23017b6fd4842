// A scene-file writer for save tests that fails every write from a chosen one on, and the checks
// built on it that an owner's Save gives its failures back.
#pragma once

#include "host/core/isave.h"
#include "host/shading/mtl_base.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

class FailingSave : public ISave {
public:
    /// Fails every Write from the `failFrom`-th on, counting from 0.
    explicit FailingSave(int failFrom_) : inner(bytes), failFrom(failFrom_) {}
    IOResult BeginChunk(USHORT id) override {
        begun.push_back(id);
        return inner.BeginChunk(id);
    }
    IOResult EndChunk() override { return inner.EndChunk(); }
    IOResult Write(const void* buf, ULONG nbytes, ULONG* nwritten) override {
        if (writes++ >= failFrom) return IO_ERROR;
        return inner.Write(buf, nbytes, nwritten);
    }

    std::vector<unsigned char> bytes;
    /// What the writes that did not fail built; its Depth() is the chunks left open.
    MemorySave inner;
    int failFrom;
    int writes = 0;
    /// Ids of the chunks begun, in order.
    std::vector<USHORT> begun;
};

/// `owner` (whose base data has bytes to write) saved into a writer that fails its first write
/// gives that failure back at once: it begins nothing after its base data in chunk `baseChunk`,
/// and leaves that chunk open.
inline void ExpectFailingBaseSaveReturnsAtOnce(MtlBase* owner, USHORT baseChunk) {
    FailingSave baseAlone(0);
    baseAlone.BeginChunk(baseChunk);
    owner->MtlBase::Save(&baseAlone);

    FailingSave isave(0);
    EXPECT_EQ(owner->Save(&isave), IO_ERROR);
    EXPECT_EQ(isave.begun, baseAlone.begun) << "nothing after the base data";
    EXPECT_EQ(isave.inner.Depth(), 1) << "the base chunk left open";
}

/// Whichever of `owner`'s writes fails first, its Save reports the failure.
inline void ExpectEveryFailingWriteReported(ReferenceMaker* owner) {
    FailingSave counting(INT_MAX);
    ASSERT_EQ(owner->Save(&counting), IO_OK);
    ASSERT_GT(counting.writes, 0);
    for (int failFrom = 0; failFrom < counting.writes; ++failFrom) {
        FailingSave isave(failFrom);
        EXPECT_EQ(owner->Save(&isave), IO_ERROR) << "writes fail from the " << failFrom << "th on";
    }
}
