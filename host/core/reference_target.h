// The target side of the host's reference system: objects that others refer to. A target
// knows its makers, tells them about changes, and is freed when the last of them lets go.
#pragma once

#include "host/core/reference_maker.h"

#include <vector>

class RemapDir;

// Lifetime rule. A target that some maker referred to is freed (DeleteThis) when its last
// maker lets go of it with freeing allowed: ReplaceReference with delOld, DeleteReference,
// DeleteAllRefsFromMe, the maker's destruction, or the undo of the reference that made it
// referred to. A freshly created target that no maker ever referred to is left to its creator.
// Freeing waits while the target is being notified (so a maker may drop references from its
// message handler) and while undo records keep it alive (so undo can restore it).
class ReferenceTarget : public ReferenceMaker {
public:
    ReferenceTarget() = default;
    /// A copy is a new object: it refers to nothing and nothing refers to it.
    ReferenceTarget(const ReferenceTarget& other);
    ReferenceTarget& operator=(const ReferenceTarget&) { return *this; }
    /// Empties the references of makers that still refer here (without a message).
    ~ReferenceTarget() override;

    BOOL IsRefTarget() override { return TRUE; }

    /// Sends `message` to every maker that refers to this target, once per maker. A change
    /// notice (and any other message except target deletion and the parameter queries, which
    /// concern only the direct makers) travels on from each maker that is itself a target to
    /// its own makers, unless the maker answered REF_STOP or `propagate` is FALSE. A maker
    /// answering REF_STOP to a parameter query ends the query; the result is then REF_STOP.
    RefResult NotifyDependents(Interval changeInt, PartID partID, RefMessage message,
                               BOOL propagate = TRUE);

    /// A copy of this target made within one clone operation; null when it cannot be cloned.
    virtual RefTargetHandle Clone(RemapDir&) { return nullptr; }
    /// Records that `to` is the clone of `from`, so that later references to `from` in the
    /// same clone operation reach `to`.
    virtual void BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap);

    /// The host's "delete this object": every maker gets REFMSG_TARGET_DELETED and then loses
    /// its references here, this target drops its own references, and it is freed (once no
    /// undo record keeps it alive).
    void DeleteMe();
    /// Empties every maker's references to this target; the target itself stays.
    RefResult DeleteAllRefsToMe();
    /// Frees this target if no maker refers to it and nothing keeps it alive; TRUE when freed
    /// at once (a target being notified is freed when its notification ends).
    BOOL MaybeAutoDelete();

    /// Number of distinct makers that refer to this target.
    int NumDependents() const { return static_cast<int>(dependents_.Size()); }

    /// Keeps this target from being freed until the matching ReleaseKeepAlive; undo records
    /// use it for the targets they may restore.
    void KeepAlive() { ++keepAlive_; }
    /// Ends one KeepAlive; frees the target if it was let go of meanwhile.
    void ReleaseKeepAlive();

private:
    friend class ReferenceMaker;
    class NotifyScope;
    class DeleteRestore;

    std::vector<MakerWatch> SnapshotDependents() const;
    /// The indices through which `maker` refers to this target, as the host recorded them, in
    /// increasing order.
    std::vector<int> IndicesFrom(ReferenceMaker* maker) const;
    /// Empties `maker`'s references at `indices` (where they still hold this target or were
    /// emptied by the maker itself), then forgets any reference of `maker` left unaccounted.
    void DetachFrom(ReferenceMaker* maker, const std::vector<int>& indices, bool record);
    /// A maker let go with freeing allowed.
    void LetGo();
    bool TryFree();

    RefRecords<ReferenceMaker> dependents_;
    int keepAlive_ = 0;
    int notifyDepth_ = 0;
    bool orphaned_ = false;
    bool deleted_ = false;
    bool dying_ = false;
};
