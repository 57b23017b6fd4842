#include "host/core/reference_target.h"

#include "host/core/assert1.h"
#include "host/core/hold.h"
#include "host/core/remap_dir.h"

#include <algorithm>

namespace {

// Target deletion concerns only the makers that hold the target, and a parameter query is
// answered by the block's owner; everything else travels up the reference graph.
bool TravelsOn(RefMessage message) {
    return message != REFMSG_TARGET_DELETED && message != REFMSG_GET_PARAM_NAME &&
           message != REFMSG_GET_PARAM_DIM;
}

bool IsQuery(RefMessage message) {
    return message == REFMSG_GET_PARAM_NAME || message == REFMSG_GET_PARAM_DIM;
}

} // namespace

// Holds a target's freeing back while it is being notified; frees it afterwards if one of its
// makers let go of it meanwhile.
class ReferenceTarget::NotifyScope {
public:
    explicit NotifyScope(ReferenceTarget& target) : target_(target) { ++target_.notifyDepth_; }
    ~NotifyScope() {
        if (--target_.notifyDepth_ == 0) target_.TryFree();
    }
    NotifyScope(const NotifyScope&) = delete;
    NotifyScope& operator=(const NotifyScope&) = delete;

private:
    ReferenceTarget& target_;
};

// Undo record of DeleteMe itself, put before the records of the references it takes away:
// undone, the target is an ordinary one again; redone, it is freed once nothing keeps it.
class ReferenceTarget::DeleteRestore : public RestoreObj {
public:
    explicit DeleteRestore(ReferenceTarget* target) : target_(target) { target_->KeepAlive(); }
    ~DeleteRestore() override { target_->ReleaseKeepAlive(); }
    void Restore(int) override { target_->deleted_ = false; }
    void Redo() override { target_->deleted_ = true; }
    TSTR Description() override { return TSTR("Delete"); }

private:
    ReferenceTarget* target_;
};

ReferenceTarget::ReferenceTarget(const ReferenceTarget& other) : ReferenceMaker(other) {}

ReferenceTarget::~ReferenceTarget() {
    // Undo records that keep this target alive would be left pointing at freed memory.
    assert1(keepAlive_ == 0);
    dying_ = true;
    for (const MakerWatch& watch : SnapshotDependents())
        if (ReferenceMaker* maker = watch.Get()) DetachFrom(maker, IndicesFrom(maker), false);
}

RefResult ReferenceTarget::NotifyDependents(Interval changeInt, PartID partID, RefMessage message,
                                            BOOL propagate) {
    NotifyScope scope(*this);
    // Handlers may add or drop references and free objects, so walk a snapshot and skip
    // makers that are gone or no longer refer here.
    for (const MakerWatch& watch : SnapshotDependents()) {
        ReferenceMaker* maker = watch.Get();
        if (!maker || !maker->NumRefsTo(this)) continue;
        PartID part = partID;
        RefResult result = maker->NotifyRefChanged(changeInt, this, part, message);
        if (result == REF_STOP) {
            if (IsQuery(message)) return REF_STOP;
            continue;
        }
        if (!propagate || !TravelsOn(message) || !watch.Get()) continue;
        if (auto* next = dynamic_cast<ReferenceTarget*>(maker))
            next->NotifyDependents(changeInt, part, message, propagate);
    }
    return REF_SUCCEED;
}

void ReferenceTarget::BaseClone(ReferenceTarget* from, ReferenceTarget* to, RemapDir& remap) {
    remap.AddEntry(from, to);
}

void ReferenceTarget::DeleteMe() {
    NotifyScope scope(*this);
    if (theHold.Holding()) theHold.Put(new DeleteRestore(this));
    deleted_ = true;
    for (const MakerWatch& watch : SnapshotDependents()) {
        ReferenceMaker* maker = watch.Get();
        if (!maker || !maker->NumRefsTo(this)) continue;
        // Taken before the message: a handler may empty its own field without the host.
        std::vector<int> indices = IndicesFrom(maker);
        PartID part = PART_ALL;
        maker->NotifyRefChanged(FOREVER, this, part, REFMSG_TARGET_DELETED);
        if (watch.Get()) DetachFrom(maker, indices, true);
    }
    DeleteAllRefsFromMe();
}

RefResult ReferenceTarget::DeleteAllRefsToMe() {
    for (const MakerWatch& watch : SnapshotDependents())
        if (ReferenceMaker* maker = watch.Get()) DetachFrom(maker, IndicesFrom(maker), true);
    return REF_SUCCEED;
}

BOOL ReferenceTarget::MaybeAutoDelete() {
    if (dependents_.Empty()) orphaned_ = true;
    return TryFree() ? TRUE : FALSE;
}

void ReferenceTarget::ReleaseKeepAlive() {
    assert1(keepAlive_ > 0);
    if (keepAlive_ > 0) --keepAlive_;
    TryFree();
}

std::vector<MakerWatch> ReferenceTarget::SnapshotDependents() const {
    std::vector<MakerWatch> watches;
    watches.reserve(dependents_.Size());
    dependents_.ForEachObject([&](ReferenceMaker* maker) { watches.emplace_back(maker); });
    return watches;
}

std::vector<int> ReferenceTarget::IndicesFrom(ReferenceMaker* maker) const {
    // The host's own record, rather than a walk over every reference of the maker, which made
    // deleting each of a scene's nodes cost as much as the scene.
    const std::vector<int>* recorded = dependents_.IndicesOf(maker);
    std::vector<int> indices = recorded ? *recorded : std::vector<int>();
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

void ReferenceTarget::DetachFrom(ReferenceMaker* maker, const std::vector<int>& indices,
                                 bool record) {
    for (int i : indices) {
        if (!maker->NumRefsTo(this)) break;
        ReferenceTarget* now = maker->GetReference(i);
        if (now == this || now == nullptr) maker->SwapReference(i, this, nullptr, false, record);
    }
    maker->UnlinkAll(this);
}

void ReferenceTarget::LetGo() {
    if (dependents_.Empty()) orphaned_ = true;
    TryFree();
}

bool ReferenceTarget::TryFree() {
    if (dying_ || notifyDepth_ > 0 || keepAlive_ > 0 || !dependents_.Empty()) return false;
    if (!orphaned_ && !deleted_) return false;
    dying_ = true;
    DeleteThis();
    return true;
}
