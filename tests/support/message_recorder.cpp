#include "tests/support/message_recorder.h"

MessageRecorder::~MessageRecorder() {
    DeleteAllRefsFromMe();
}

RefTargetHandle MessageRecorder::GetReference(int i) {
    return i >= 0 && i < NumRefs() ? refs[static_cast<size_t>(i)] : nullptr;
}

void MessageRecorder::SetReference(int i, RefTargetHandle target) {
    if (i < 0) return;
    if (i >= NumRefs()) refs.resize(static_cast<size_t>(i) + 1, nullptr);
    refs[static_cast<size_t>(i)] = target;
}

RefResult MessageRecorder::NotifyRefChanged(Interval, RefTargetHandle hTarget, PartID&,
                                            RefMessage message) {
    heard.push_back({hTarget, message});
    return REF_SUCCEED;
}

int MessageRecorder::Count(RefMessage message) const {
    int n = 0;
    for (const Heard& h : heard) n += h.message == message;
    return n;
}
