#include "host/ui/param_map.h"

#include "host/core/hold.h"
#include "host/core/interval.h"
#include "host/core/reference_maker.h"
#include "host/scene/interface.h"
#include "host/shading/imtl_params.h"
#include "host/ui/dialog.h"

#include <cmath>
#include <utility>

namespace {

int liveMaps = 0;

// The map refers to its block, so a block whose object is deleted while the map still shows it
// stays alive until the map lets go. It keeps its references out of the undo system: a map is
// a window's helper, not part of the scene.
//
// Its page is in the command panel (`ip_`), following the scene's time, or in the material
// editor (`imp_`), at the editor's time.
class ParamMap final : public IParamMap, public ReferenceMaker, public TimeChangeCallback {
public:
    ParamMap(ParamUIDesc* desc, int count, IObjParam* ip)
        : desc_(desc), count_(desc ? count : 0), ip_(ip), time_(ip ? ip->GetTime() : 0) {
        ++liveMaps;
    }
    ParamMap(ParamUIDesc* desc, int count, IMtlParams* imp)
        : desc_(desc), count_(desc ? count : 0), imp_(imp) {
        ++liveMaps;
    }
    ~ParamMap() override { --liveMaps; }

    bool Open(IParamBlock* pb, HINSTANCE hInst, int dlgTemplate, const TCHAR* title, DWORD flags) {
        Bind(pb);
        const auto param = reinterpret_cast<LPARAM>(this);
        if (imp_) {
            hwnd_ = imp_->AddRollupPage(hInst, dlgTemplate, MapDlgProc, title, param, flags);
        } else if (ip_) {
            ip_->RegisterTimeChangeCallback(this);
            registered_ = true;
            hwnd_ = ip_->AddRollupPage(hInst, dlgTemplate, MapDlgProc, title, param, flags);
        }
        return hwnd_ != nullptr;
    }

    void Close() {
        if (IsWindow(hwnd_)) {
            if (imp_)
                imp_->DeleteRollupPage(hwnd_);
            else
                ip_->DeleteRollupPage(hwnd_);
        }
        PageGone();
        if (proc_) std::exchange(proc_, nullptr)->DeleteThis();
        HoldSuspend noUndo;
        DeleteAllRefsFromMe();
    }

    // IParamMap

    void Invalidate() override {
        valid_ = false;
        if (hwnd_) InvalidateRect(hwnd_, nullptr, FALSE);
    }
    void SetParamBlock(IParamBlock* pb) override {
        Bind(pb);
        ShowValues();
    }
    IParamBlock* GetParamBlock() override { return pblock_; }
    void SetUserDlgProc(ParamMapUserDlgProc* proc) override {
        if (proc == proc_) return;
        if (proc_) std::exchange(proc_, nullptr)->DeleteThis();
        proc_ = proc;
        // A procedure installed after the page was made still starts as a page's does.
        if (proc_ && hwnd_) {
            proc_->DlgProc(GetTime(), this, hwnd_, WM_INITDIALOG, 0, 0);
            ShowValues();
        }
    }
    ParamMapUserDlgProc* GetUserDlgProc() override { return proc_; }
    HWND GetHWnd() override { return hwnd_; }
    TimeValue GetTime() override { return imp_ ? imp_->GetTime() : time_; }

    // ReferenceMaker

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) pblock_ = dynamic_cast<IParamBlock*>(target);
    }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage message) override {
        if (message == REFMSG_CHANGE) Invalidate();
        return REF_SUCCEED;
    }

    // TimeChangeCallback

    void TimeChanged(TimeValue t) override {
        time_ = t;
        Invalidate();
    }

private:
    static INT_PTR MapDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
        if (msg == WM_INITDIALOG) SetWindowLong(hDlg, GWL_USERDATA, lParam);
        auto* map = reinterpret_cast<ParamMap*>(GetWindowLong(hDlg, GWL_USERDATA));
        return map ? map->Handle(hDlg, msg, wParam, lParam) : FALSE;
    }

    INT_PTR Handle(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam) {
        // An edit typed or clicked is one undo step, closed only after the user procedure has
        // had the message, so that what it writes in answer joins the same step.
        bool stepOpen = false;
        bool edited = false;
        switch (msg) {
        case WM_INITDIALOG:
            hwnd_ = hDlg;
            SetUpControls();
            ShowValues();
            break;
        case WM_PAINT:
            if (!valid_) ShowValues();
            break;
        case CC_SPINNER_BUTTONDOWN:
            if (SpinnerEntry(LOWORD(wParam)) && !dragStepOpen_) {
                theHold.Begin();
                dragStepOpen_ = true;
            }
            break;
        case CC_SPINNER_CHANGE:
            if (const ParamUIDesc* d = SpinnerEntry(LOWORD(wParam))) {
                stepOpen = !(HIWORD(wParam) && dragStepOpen_);
                if (stepOpen) theHold.Begin();
                WriteSpinner(*d);
                edited = true;
            }
            break;
        case CC_SPINNER_BUTTONUP:
            if (SpinnerEntry(LOWORD(wParam)) && dragStepOpen_) {
                dragStepOpen_ = false;
                if (HIWORD(wParam)) {
                    theHold.Accept(PARAM_MAP_UNDO_LABEL);
                } else {
                    theHold.Cancel();
                    edited = true;
                }
            }
            break;
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED) edited = stepOpen = WriteButton(LOWORD(wParam));
            break;
        case WM_DESTROY:
            PageGone();
            break;
        default:
            break;
        }
        BOOL answer = msg == WM_INITDIALOG ? TRUE : FALSE;
        if (proc_ && proc_->DlgProc(GetTime(), this, hDlg, msg, wParam, lParam)) answer = TRUE;
        if (stepOpen) theHold.Accept(PARAM_MAP_UNDO_LABEL);
        // The material editor's sample follows every edit, a cancelled drag's too.
        if (edited && imp_) imp_->MtlChanged();
        return answer;
    }

    void Bind(IParamBlock* pb) {
        HoldSuspend noUndo;
        ReplaceReference(0, pb);
    }

    void PageGone() {
        // A drag the page does not live to see end keeps what it did, as one step, as a
        // swatch's drag does: the user saw the value and let go of nothing.
        if (dragStepOpen_) {
            dragStepOpen_ = false;
            theHold.Accept(PARAM_MAP_UNDO_LABEL);
        }
        if (registered_) ip_->UnRegisterTimeChangeCallback(this);
        registered_ = false;
        hwnd_ = nullptr;
    }

    const ParamUIDesc* SpinnerEntry(int id) const {
        for (int i = 0; i < count_; ++i)
            if (desc_[i].type == TYPE_SPINNER && desc_[i].idSpin == id) return &desc_[i];
        return nullptr;
    }

    void SetUpControls() {
        for (int i = 0; i < count_; ++i) {
            const ParamUIDesc& d = desc_[i];
            if (d.type != TYPE_SPINNER) continue;
            ISpinnerControl* spin = GetISpinner(GetDlgItem(hwnd_, d.idSpin));
            if (!spin) continue;
            spin->SetLimits(d.lowLimit, d.highLimit, FALSE);
            spin->SetScale(d.scale);
            spin->LinkToEdit(GetDlgItem(hwnd_, d.idEdit), d.spinType);
            ReleaseISpinner(spin);
        }
    }

    // Shows every bound parameter at the map's time, then lets the user procedure follow.
    void ShowValues() {
        valid_ = true;
        if (!hwnd_) return;
        if (pblock_)
            for (int i = 0; i < count_; ++i) ShowEntry(desc_[i]);
        if (proc_) proc_->Update(GetTime());
    }

    void ShowEntry(const ParamUIDesc& d) {
        Interval valid = FOREVER;
        int iv = 0;
        float fv = 0.0f;
        bool isInt = pblock_->GetParameterType(d.pindex) == TYPE_INT;
        const TimeValue t = GetTime();
        if (isInt ? !pblock_->GetValue(d.pindex, t, iv, valid)
                  : !pblock_->GetValue(d.pindex, t, fv, valid))
            return;
        switch (d.type) {
        case TYPE_SPINNER:
            if (ISpinnerControl* spin = GetISpinner(GetDlgItem(hwnd_, d.idSpin))) {
                spin->SetValue(d.dim->Convert(isInt ? static_cast<float>(iv) : fv), FALSE);
                ReleaseISpinner(spin);
            }
            break;
        case TYPE_SINGLECHECKBOX:
            SetCheckBox(hwnd_, d.id, isInt ? iv != 0 : fv != 0.0f);
            break;
        case TYPE_RADIO:
            for (int b = 0; b < d.count; ++b)
                CheckDlgButton(hwnd_, d.ctrlIds[b],
                               RadioValue(d, b) == iv ? BST_CHECKED : BST_UNCHECKED);
            break;
        }
    }

    static int RadioValue(const ParamUIDesc& d, int button) {
        return d.vals ? d.vals[button] : button;
    }

    void WriteSpinner(const ParamUIDesc& d) {
        ISpinnerControl* spin = GetISpinner(GetDlgItem(hwnd_, d.idSpin));
        if (!spin) return;
        float stored = d.dim->UnConvert(spin->GetFVal());
        ReleaseISpinner(spin);
        if (!pblock_) return;
        if (pblock_->GetParameterType(d.pindex) == TYPE_INT)
            pblock_->SetValue(d.pindex, GetTime(), static_cast<int>(std::lround(stored)));
        else
            pblock_->SetValue(d.pindex, GetTime(), stored);
    }

    // A click on a bound check box or radio button writes its value; TRUE when an undo step
    // was opened for it.
    bool WriteButton(int id) {
        for (int i = 0; i < count_; ++i) {
            const ParamUIDesc& d = desc_[i];
            int value = 0;
            if (d.type == TYPE_SINGLECHECKBOX && d.id == id) {
                value = GetCheckBox(hwnd_, id) ? 1 : 0;
            } else if (d.type == TYPE_RADIO) {
                int b = 0;
                while (b < d.count && d.ctrlIds[b] != id) ++b;
                if (b == d.count) continue;
                value = RadioValue(d, b);
            } else {
                continue;
            }
            if (!pblock_) return false;
            theHold.Begin();
            pblock_->SetValue(d.pindex, GetTime(), value);
            return true;
        }
        return false;
    }

    ParamUIDesc* desc_;
    int count_;
    IObjParam* ip_ = nullptr;
    IMtlParams* imp_ = nullptr;
    /// The command panel's time, as the scene last told it.
    TimeValue time_ = 0;
    IParamBlock* pblock_ = nullptr;
    ParamMapUserDlgProc* proc_ = nullptr;
    HWND hwnd_ = nullptr;
    bool valid_ = false;
    bool registered_ = false;
    bool dragStepOpen_ = false;
};

} // namespace

ParamUIDesc::ParamUIDesc(int index, EditSpinnerType spinType, int idEdit, int idSpin,
                         float lowLimit, float highLimit, float scale, ParamDimension* dim)
    : pindex(index), type(TYPE_SPINNER), spinType(spinType), idEdit(idEdit), idSpin(idSpin),
      lowLimit(lowLimit), highLimit(highLimit), scale(scale), dim(dim ? dim : defaultDim) {}

ParamUIDesc::ParamUIDesc(int index, ControlType type, const int* ctrlIds, int count,
                         const int* vals)
    : pindex(index), type(type), ctrlIds(ctrlIds), count(ctrlIds ? count : 0), vals(vals) {}

ParamUIDesc::ParamUIDesc(int index, ControlType type, int id) : pindex(index), type(type), id(id) {}

namespace {

IParamMap* OpenParamMap(ParamMap* map, IParamBlock* pb, HINSTANCE hInst, int dlgTemplate,
                        const TCHAR* title, DWORD flags) {
    if (!map->Open(pb, hInst, dlgTemplate, title, flags)) {
        map->Close();
        delete map;
        return nullptr;
    }
    return map;
}

void DestroyParamMap(IParamMap* map) {
    if (!map) return;
    auto* impl = static_cast<ParamMap*>(map);
    impl->Close();
    delete impl;
}

} // namespace

IParamMap* CreateCPParamMap(ParamUIDesc* desc, int count, IParamBlock* pb, IObjParam* ip,
                            HINSTANCE hInst, int dlgTemplate, const TCHAR* title, DWORD flags) {
    return OpenParamMap(new ParamMap(desc, count, ip), pb, hInst, dlgTemplate, title, flags);
}

void DestroyCPParamMap(IParamMap* map) {
    DestroyParamMap(map);
}

IParamMap* CreateMParamMap(ParamUIDesc* desc, int count, IParamBlock* pb, IMtlParams* imp,
                           HINSTANCE hInst, int dlgTemplate, const TCHAR* title, DWORD flags) {
    return OpenParamMap(new ParamMap(desc, count, imp), pb, hInst, dlgTemplate, title, flags);
}

void DestroyMParamMap(IParamMap* map) {
    DestroyParamMap(map);
}

int NumParamMaps() {
    return liveMaps;
}
