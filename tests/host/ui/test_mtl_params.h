// A material editor's services of a test's own: pages in a rollup panel the test reads, the
// time the test sets, and the samples it was asked to redraw counted.
#pragma once

#include "host/shading/imtl_params.h"
#include "host/ui/rollup_panel.h"

class TestMtlParams : public IMtlParams {
public:
    HWND AddRollupPage(HINSTANCE hInst, int dlgTemplate, DLGPROC dlgProc, const TCHAR* title,
                       LPARAM param, DWORD flags, int category) override {
        return panel.AddRollupPage(hInst, dlgTemplate, dlgProc, title, param, flags, category);
    }
    void DeleteRollupPage(HWND hRollup) override { panel.DeleteRollupPage(hRollup); }
    TimeValue GetTime() override { return time; }
    void MtlChanged() override { ++samples; }

    RollupPanel panel;
    TimeValue time = 0;
    int samples = 0;
};
