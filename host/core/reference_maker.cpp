#include "host/core/reference_maker.h"

#include "host/core/hold.h"
#include "host/core/reference_target.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Every live maker with the serial it was born with. Never destroyed, so that objects freed
// during program exit can still unregister.
std::unordered_map<const ReferenceMaker*, std::uint64_t>& LiveMakers() {
    static auto& live = *new std::unordered_map<const ReferenceMaker*, std::uint64_t>;
    return live;
}

void Register(const ReferenceMaker* maker) {
    static std::uint64_t nextSerial = 0;
    LiveMakers()[maker] = ++nextSerial;
}

} // namespace

MakerWatch::MakerWatch(ReferenceMaker* maker) : maker_(maker) {
    auto it = LiveMakers().find(maker);
    serial_ = it == LiveMakers().end() ? 0 : it->second;
}

ReferenceMaker* MakerWatch::Get() const {
    if (!maker_) return nullptr;
    auto it = LiveMakers().find(maker_);
    return it != LiveMakers().end() && it->second == serial_ ? maker_ : nullptr;
}

// Undo record of one reference change. It keeps both targets alive so that undo and redo can
// put either back; the maker is only watched, and a maker freed meanwhile is skipped.
class ReferenceMaker::RefRestore : public RestoreObj {
public:
    RefRestore(ReferenceMaker* maker, int which, ReferenceTarget* from, ReferenceTarget* to,
               bool letGo)
        : maker_(maker), which_(which), from_(from), to_(to), letGo_(letGo) {
        if (from_) from_->KeepAlive();
        if (to_) to_->KeepAlive();
    }
    ~RefRestore() override {
        if (from_) from_->ReleaseKeepAlive();
        if (to_) to_->ReleaseKeepAlive();
    }
    void Restore(int) override {
        if (ReferenceMaker* m = maker_.Get()) m->SwapReference(which_, to_, from_, true, false);
    }
    void Redo() override {
        if (ReferenceMaker* m = maker_.Get()) m->SwapReference(which_, from_, to_, letGo_, false);
    }
    TSTR Description() override { return TSTR("Reference"); }

private:
    MakerWatch maker_;
    int which_;
    ReferenceTarget* from_;
    ReferenceTarget* to_;
    bool letGo_;
};

ReferenceMaker::ReferenceMaker() {
    Register(this);
}

ReferenceMaker::ReferenceMaker(const ReferenceMaker& other) : Animatable(other) {
    Register(this);
}

ReferenceMaker::~ReferenceMaker() {
    LiveMakers().erase(this);
    for (auto& held : held_.Take()) {
        if (!held.object) continue;
        held.object->dependents_.RemoveAll(this);
        held.object->LetGo();
    }
}

RefResult ReferenceMaker::NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) {
    return REF_SUCCEED;
}

RefResult ReferenceMaker::MakeRefByID(Interval, int which, RefTargetHandle htarget) {
    return ChangeReference(which, htarget, TRUE);
}

RefResult ReferenceMaker::ReplaceReference(int which, RefTargetHandle newtarg, BOOL delOld) {
    return ChangeReference(which, newtarg, delOld);
}

RefResult ReferenceMaker::DeleteReference(int which) {
    return ChangeReference(which, nullptr, TRUE);
}

RefResult ReferenceMaker::DeleteAllRefsFromMe() {
    for (int i = 0; i < NumRefs(); ++i)
        if (GetReference(i)) DeleteReference(i);
    // References the maker stopped reporting without telling the host, latest first. Taken
    // without allocating: destructors come here, also while memory runs out.
    auto left = held_.Take();
    for (auto it = left.rbegin(); it != left.rend(); ++it) {
        if (!it->object) continue;
        it->object->dependents_.RemoveAll(this);
        it->object->LetGo();
    }
    return REF_SUCCEED;
}

int ReferenceMaker::NumRefsTo(const ReferenceTarget* target) const {
    return held_.CountOf(target);
}

RefResult ReferenceMaker::ChangeReference(int which, ReferenceTarget* newTarget, BOOL delOld) {
    if (which < 0) return REF_FAIL;
    ReferenceTarget* old = GetReference(which);
    if (old == newTarget) return REF_SUCCEED;
    // A reference cycle would send change notices round for ever.
    if (newTarget && newTarget->Reaches(this)) return REF_FAIL;
    SwapReference(which, old, newTarget, delOld != FALSE, true);
    return REF_SUCCEED;
}

void ReferenceMaker::SwapReference(int which, ReferenceTarget* from, ReferenceTarget* to,
                                   bool letGo, bool record) {
    if (record && theHold.Holding()) theHold.Put(new RefRestore(this, which, from, to, letGo));
    if (to) Link(to, which);
    SetReference(which, to);
    // Only a reference the host knows of is released: a maker may hold a pointer it stored
    // itself, and that object is not ours to free.
    if (from && Unlink(from, which) && letGo) from->LetGo();
}

void ReferenceMaker::Link(ReferenceTarget* target, int which) {
    // Both sides or neither, also when memory runs out.
    held_.Add(target, which);
    try {
        target->dependents_.Add(this, which);
    } catch (...) {
        held_.Remove(target, which);
        throw;
    }
    target->orphaned_ = false;
    target->deleted_ = false;
}

bool ReferenceMaker::Unlink(ReferenceTarget* target, int which) {
    if (!held_.Remove(target, which)) return false;
    target->dependents_.Remove(this, which);
    return true;
}

void ReferenceMaker::UnlinkAll(ReferenceTarget* target) {
    held_.RemoveAll(target);
    target->dependents_.RemoveAll(this);
}

bool ReferenceMaker::Reaches(const ReferenceMaker* goal) const {
    std::unordered_set<const ReferenceMaker*> seen;
    std::vector<const ReferenceMaker*> todo{this};
    while (!todo.empty()) {
        const ReferenceMaker* maker = todo.back();
        todo.pop_back();
        if (maker == goal) return true;
        if (!seen.insert(maker).second) continue;
        maker->held_.ForEachObject([&](ReferenceTarget* target) { todo.push_back(target); });
    }
    return false;
}
