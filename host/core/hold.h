// Undo: changes put restore records while the hold is open; an accepted group of records is
// one labelled step that can be undone and redone, a cancelled one is rolled back at once.
#pragma once

#include "host/base/max_types.h"
#include "host/core/cstr.h"

#include <memory>
#include <vector>

/// One change that can be taken back. Records are put just before the change they describe.
class RestoreObj {
public:
    virtual ~RestoreObj() = default;
    /// Puts back the state from before the change: for an undo (`isUndo` TRUE) or a cancel.
    virtual void Restore(int isUndo) = 0;
    /// Makes the change again after an undo.
    virtual void Redo() = 0;
    virtual TSTR Description() { return TSTR("---"); }
};

class Hold {
public:
    Hold() = default;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold();

    /// Opens a group of changes. Groups nest: an inner Accept adds its records to the outer
    /// group, an inner Cancel rolls back only what was put since its own Begin.
    void Begin();
    /// Closes the innermost group. The outermost one becomes an undo step named `label`
    /// (a group without records adds no step) and clears what could be redone.
    void Accept(const char* label);
    /// Closes the innermost group and restores, newest first, everything put since its Begin.
    void Cancel();
    /// TRUE while a group is open and recording is neither suspended nor busy restoring.
    BOOL Holding() const;
    /// Takes `rec`. A record offered while not holding is freed at once.
    void Put(RestoreObj* rec);
    void Suspend() { ++suspendCount_; }
    void Resume();
    BOOL IsSuspended() const { return suspendCount_ > 0 ? TRUE : FALSE; }

    /// Undoes the newest step; FALSE when there is none or a group is open.
    BOOL Undo();
    /// Redoes the newest undone step; FALSE when there is none or a group is open.
    BOOL Redo();
    int NumUndo() const { return static_cast<int>(undo_.size()); }
    int NumRedo() const { return static_cast<int>(redo_.size()); }
    /// Label of the `i`-th step Undo would take back (0 the next one); empty past the end.
    TSTR UndoLabel(int i = 0) const;
    /// Label of the `i`-th step Redo would make again; empty past the end.
    TSTR RedoLabel(int i = 0) const;

    /// Drops every open group and every step without restoring anything.
    void ResetForTests();

private:
    using Records = std::vector<std::unique_ptr<RestoreObj>>;
    struct Step {
        TSTR label;
        Records records;
    };
    /// Frees records newest first, with recording off: freeing may free objects they kept.
    void Discard(Records& records);
    void DiscardSteps(std::vector<Step>& steps);

    Records open_;
    std::vector<size_t> marks_;
    int suspendCount_ = 0;
    bool busy_ = false;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
};

/// The hold of this process.
extern Hold& theHold;

/// Suspends recording for the life of the scope.
class HoldSuspend {
public:
    HoldSuspend() { theHold.Suspend(); }
    ~HoldSuspend() { theHold.Resume(); }
    HoldSuspend(const HoldSuspend&) = delete;
    HoldSuspend& operator=(const HoldSuspend&) = delete;
};
