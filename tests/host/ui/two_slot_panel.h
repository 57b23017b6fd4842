// A panel of two custom buttons, each on a page of its own, standing for slots 0 and 1 of the
// object it shows, and an answer given in advance to the drop choice dialog: what the drag
// managers' tests drag between.
#pragma once

#include "host/shading/param_dlg.h"
#include "host/ui/control_state.h"
#include "host/ui/custom_controls.h"
#include "host/ui/host_dialogs.h"
#include "host/ui/user_input.h"
#include "tests/host/ui/test_dialogs.h"

#include <gtest/gtest.h>

#include <string>

class TwoSlotPanel : public ParamDlg {
public:
    /// Whether the buttons are sub-material or sub-map buttons: the panel answers only the
    /// matching lookup, so a manager that asks the other finds no slot.
    enum Slots { SUB_MTLS, SUB_TEXMAPS };

    TwoSlotPanel(Slots slots, Class_ID id) : slots_(slots), id_(id) {}

    Class_ID ClassID() override { return id_; }
    void SetThing(ReferenceTarget*) override {}
    ReferenceTarget* GetThing() override { return thing; }
    void SetTime(TimeValue) override {}
    void ReloadDialog() override {}
    void DeleteThis() override {}
    void ActivateDlg(BOOL) override {}
    int FindSubMtlFromHWND(HWND hwnd) override { return slots_ == SUB_MTLS ? Slot(hwnd) : -1; }
    int FindSubTexFromHWND(HWND hwnd) override { return slots_ == SUB_TEXMAPS ? Slot(hwnd) : -1; }

    /// Makes the two pages and hands their buttons to `mgr`, bound to this panel.
    template <class Mgr>
    void Open(Mgr& mgr) {
        mgr.Init(this);
        for (int i = 0; i < 2; ++i) {
            pages[i] = CreateDialogParam(TestInstance(), IDD_ALL_CONTROLS, nullptr, nullptr, 0);
            buttons[i] = GetDlgItem(pages[i], IDC_CUSTBUTTON);
            ICustButton* b = GetICustButton(buttons[i]);
            b->SetDADMgr(&mgr);
            ReleaseICustButton(b);
        }
    }

    ReferenceTarget* thing = nullptr;
    HWND pages[2] = {};
    HWND buttons[2] = {};

private:
    int Slot(HWND hwnd) const {
        for (int i = 0; i < 2; ++i)
            if (hwnd == buttons[i]) return i;
        return -1;
    }

    Slots slots_;
    Class_ID id_;
};

/// The next drop choice dialog, which must be titled `title`, is answered with `choice`
/// (IDC_DROP_INSTANCE, IDC_DROP_COPY or IDC_DROP_SWAP) and OK, or with Cancel for a negative
/// choice.
inline void AnswerDropChoice(const std::string& title, int choice) {
    SetModalDialogDriver([title, choice](HWND dialog) {
        EXPECT_EQ(GetWindowTextString(dialog), title);
        if (choice < 0) return Click(GetDlgItem(dialog, IDCANCEL)) ? TRUE : FALSE;
        Click(GetDlgItem(dialog, choice));
        return Click(GetDlgItem(dialog, IDOK)) ? TRUE : FALSE;
    });
}
