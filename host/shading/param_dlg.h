// The material editor's handle on the editing panel of one material or map: it switches the
// panel to another object or time, asks it to reload, and destroys it.
#pragma once

#include "host/base/max_types.h"
#include "host/base/window_handles.h"

class ReferenceTarget;

class ParamDlg {
public:
    /// Class of the objects this panel edits.
    virtual Class_ID ClassID() = 0;
    /// Makes the panel edit `m`, an object of the panel's class.
    virtual void SetThing(ReferenceTarget* m) = 0;
    virtual ReferenceTarget* GetThing() = 0;
    /// Shows the edited object at time `t`.
    virtual void SetTime(TimeValue t) = 0;
    /// Rereads every control from the edited object.
    virtual void ReloadDialog() = 0;
    /// Destroys the panel; the host calls this instead of delete.
    virtual void DeleteThis() = 0;
    /// The material editor gained (TRUE) or lost the focus.
    virtual void ActivateDlg(BOOL onOff) = 0;
    /// Index of the sub-map whose button is window `hwnd`, or -1.
    virtual int FindSubTexFromHWND(HWND) { return -1; }
    /// Index of the sub-material whose button is window `hwnd`, or -1.
    virtual int FindSubMtlFromHWND(HWND) { return -1; }

protected:
    ~ParamDlg() = default;
};
