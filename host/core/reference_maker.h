// The maker side of the host's reference system: objects that refer to others, with both sides
// of every reference kept in step, reference changes recorded for undo, and a liveness watch.
#pragma once

#include "host/core/animatable.h"
#include "host/core/interval.h"
#include "host/core/io_result.h"
#include "host/core/ref_messages.h"
#include "host/core/ref_records.h"

#include <cstdint>
#include <vector>

class ReferenceMaker : public Animatable {
public:
    ReferenceMaker();
    /// A copy is a new object: it refers to nothing and nothing refers to it.
    ReferenceMaker(const ReferenceMaker&);
    /// Assignment leaves each side's references alone; derived parts copy their own state.
    ReferenceMaker& operator=(const ReferenceMaker&) { return *this; }
    /// Lets go of every reference still held, freeing targets that nobody else refers to.
    /// Makers should drop their references themselves (DeleteAllRefsFromMe) while their own
    /// SetReference still runs; this is the safety net.
    ~ReferenceMaker() override;

    virtual int NumRefs() { return 0; }
    virtual RefTargetHandle GetReference(int) { return nullptr; }
    /// Stores reference `i`. Only the host calls it: from the reference calls below, from
    /// target deletion (with null) and from undo.
    virtual void SetReference(int, RefTargetHandle) {}
    /// A target of this maker sent `message`. REF_STOP keeps a change notice from travelling
    /// further along this branch, and ends a parameter query.
    virtual RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                                       RefMessage message);

    /// Makes reference `which` refer to `htarget`. A target that would come to refer back to
    /// this maker, directly or through others, is refused with REF_FAIL. An index at or past
    /// NumRefs is allowed: makers grow their tables in SetReference (scene loading does this).
    RefResult MakeRefByID(Interval refInterval, int which, RefTargetHandle htarget);
    /// Replaces reference `which`. With `delOld` the old target is freed once no maker refers
    /// to it; without, it stays alive for the caller. Undoable while the hold is holding.
    RefResult ReplaceReference(int which, RefTargetHandle newtarg, BOOL delOld = TRUE);
    /// Empties reference `which`, freeing its target if nobody else refers to it.
    RefResult DeleteReference(int which);
    /// Empties every reference this maker holds.
    RefResult DeleteAllRefsFromMe();

    virtual IOResult Save(ISave*) { return IO_OK; }
    virtual IOResult Load(ILoad*) { return IO_OK; }
    virtual BOOL IsRefTarget() { return FALSE; }

    /// How many of this maker's references point at `target`, as the host recorded them.
    int NumRefsTo(const ReferenceTarget* target) const;

private:
    friend class ReferenceTarget;
    class RefRestore;

    RefResult ChangeReference(int which, ReferenceTarget* newTarget, BOOL delOld);
    /// Stores `to` at `which` in place of `from`, keeping both sides' records; `letGo` frees
    /// `from` when nobody refers to it afterwards; `record` puts an undo record when holding.
    void SwapReference(int which, ReferenceTarget* from, ReferenceTarget* to, bool letGo,
                       bool record);
    void Link(ReferenceTarget* target, int which);
    /// Forgets this maker's reference to `target` through `which` (or, when none is recorded
    /// there, its latest). FALSE when the host has no record of it referring to `target`.
    bool Unlink(ReferenceTarget* target, int which = -1);
    /// Forgets every reference of this maker to `target`.
    void UnlinkAll(ReferenceTarget* target);
    /// TRUE when `goal` can be reached from this maker by following references.
    bool Reaches(const ReferenceMaker* goal) const;

    // Found by hash, so that a maker of many references pays per reference what one of a
    // few does.
    RefRecords<ReferenceTarget> held_;
};

/// Watches a maker without owning it: Get gives the maker while that very object is alive,
/// and null once it is freed (even if another object later takes the same address).
class MakerWatch {
public:
    MakerWatch() = default;
    explicit MakerWatch(ReferenceMaker* maker);
    ReferenceMaker* Get() const;

private:
    ReferenceMaker* maker_ = nullptr;
    std::uint64_t serial_ = 0;
};
