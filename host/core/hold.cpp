#include "host/core/hold.h"

#include <cstddef>
#include <iterator>
#include <utility>

// Never destroyed: freeing the records at exit would run code of modules that may already
// be unloaded.
Hold& theHold = *new Hold;

Hold::~Hold() {
    ResetForTests();
}

void Hold::Begin() {
    marks_.push_back(open_.size());
}

void Hold::Accept(const char* label) {
    if (marks_.empty()) return;
    marks_.pop_back();
    if (!marks_.empty() || open_.empty()) return;
    Step step{TSTR(label), std::move(open_)};
    open_.clear();
    DiscardSteps(redo_);
    undo_.push_back(std::move(step));
}

void Hold::Cancel() {
    if (marks_.empty()) return;
    auto mark = static_cast<std::ptrdiff_t>(marks_.back());
    marks_.pop_back();
    Records taken(std::make_move_iterator(open_.begin() + mark),
                  std::make_move_iterator(open_.end()));
    open_.erase(open_.begin() + mark, open_.end());
    busy_ = true;
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) (*it)->Restore(FALSE);
    busy_ = false;
    Discard(taken);
}

BOOL Hold::Holding() const {
    return !marks_.empty() && suspendCount_ == 0 && !busy_ ? TRUE : FALSE;
}

void Hold::Put(RestoreObj* rec) {
    std::unique_ptr<RestoreObj> owned(rec);
    if (owned && Holding()) open_.push_back(std::move(owned));
}

void Hold::Resume() {
    if (suspendCount_ > 0) --suspendCount_;
}

BOOL Hold::Undo() {
    if (!marks_.empty() || undo_.empty()) return FALSE;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    busy_ = true;
    for (auto it = step.records.rbegin(); it != step.records.rend(); ++it) (*it)->Restore(TRUE);
    busy_ = false;
    redo_.push_back(std::move(step));
    return TRUE;
}

BOOL Hold::Redo() {
    if (!marks_.empty() || redo_.empty()) return FALSE;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    busy_ = true;
    for (auto& rec : step.records) rec->Redo();
    busy_ = false;
    undo_.push_back(std::move(step));
    return TRUE;
}

namespace {

template <class Steps>
TSTR LabelFromTop(const Steps& steps, int i) {
    if (i < 0 || i >= static_cast<int>(steps.size())) return TSTR();
    return steps[steps.size() - 1 - static_cast<size_t>(i)].label;
}

} // namespace

TSTR Hold::UndoLabel(int i) const {
    return LabelFromTop(undo_, i);
}

TSTR Hold::RedoLabel(int i) const {
    return LabelFromTop(redo_, i);
}

void Hold::ResetForTests() {
    marks_.clear();
    suspendCount_ = 0;
    Discard(open_);
    DiscardSteps(redo_);
    DiscardSteps(undo_);
}

void Hold::Discard(Records& records) {
    bool wasBusy = std::exchange(busy_, true);
    while (!records.empty()) {
        std::unique_ptr<RestoreObj> rec = std::move(records.back());
        records.pop_back();
        rec.reset();
    }
    busy_ = wasBusy;
}

void Hold::DiscardSteps(std::vector<Step>& steps) {
    while (!steps.empty()) {
        Step step = std::move(steps.back());
        steps.pop_back();
        Discard(step.records);
    }
}
