// Parameter maps: a rollup page whose controls are bound to the parameters of a block by a
// table of ParamUIDesc entries, plus an optional procedure of the panel's own for the rest.
//
// An edit writes the block at the map's time (the interface's current time) as one undo step,
// so in animate mode it makes a key. The controls show the block's current values after every
// change of the block (whoever made it), every time change and every undo: the map then
// repaints (at the next pump) and reloads.
#pragma once

#include "host/core/param_block.h"
#include "host/core/param_dimension.h"
#include "host/ui/custom_controls.h"

class IMtlParams;
class IObjParam;
class IParamMap;

/// What kind of controls an entry binds.
enum ControlType {
    /// A spinner with its linked edit, for a float or int parameter.
    TYPE_SPINNER,
    /// Radio buttons for an int parameter, one button a value.
    TYPE_RADIO,
    /// One check box for an int parameter: checked is 1, clear is 0.
    TYPE_SINGLECHECKBOX,
};

/// One parameter's binding.
class ParamUIDesc {
public:
    /// A spinner `idSpin` linked to edit `idEdit`, limits in shown units (after `dim`),
    /// `scale` per drag step or SPIN_AUTOSCALE.
    ParamUIDesc(int index, EditSpinnerType spinType, int idEdit, int idSpin, float lowLimit,
                float highLimit, float scale, ParamDimension* dim = defaultDim);
    /// `count` radio buttons `ctrlIds`, standing for `vals` (0, 1, 2, ... when null). The
    /// arrays are not copied: they must outlive the entry.
    ParamUIDesc(int index, ControlType type, const int* ctrlIds, int count,
                const int* vals = nullptr);
    /// A check box (`type` TYPE_SINGLECHECKBOX).
    ParamUIDesc(int index, ControlType type, int id);

    int pindex;
    ControlType type;
    EditSpinnerType spinType = EDITTYPE_FLOAT;
    int idEdit = 0;
    int idSpin = 0;
    float lowLimit = 0.0f;
    float highLimit = 0.0f;
    float scale = SPIN_AUTOSCALE;
    ParamDimension* dim = defaultDim;
    const int* ctrlIds = nullptr;
    int count = 0;
    const int* vals = nullptr;
    /// The check box of TYPE_SINGLECHECKBOX.
    int id = 0;
};

/// A panel's own handling of the map's dialog, beside the bindings.
class ParamMapUserDlgProc {
public:
    virtual ~ParamMapUserDlgProc() = default;
    /// Every message of the dialog, after the map's own handling; `t` is the map's time.
    virtual BOOL DlgProc(TimeValue t, IParamMap* map, HWND hWnd, UINT msg, WPARAM wParam,
                         LPARAM lParam) = 0;
    /// Frees the procedure; the map calls it when the procedure is replaced or the map goes.
    virtual void DeleteThis() = 0;
    /// The map has just shown the block's values at `t`.
    virtual void Update(TimeValue /*t*/) {}
};

class IParamMap {
public:
    /// The controls show the block's values again at the next pump.
    virtual void Invalidate() = 0;
    /// Binds the map to another block with the same layout and shows its values at once.
    virtual void SetParamBlock(IParamBlock* pb) = 0;
    /// Null after the block was deleted.
    virtual IParamBlock* GetParamBlock() = 0;
    /// Installs `proc`, deleting the one installed before through its DeleteThis. Installing
    /// the one already installed keeps it.
    virtual void SetUserDlgProc(ParamMapUserDlgProc* proc = nullptr) = 0;
    virtual ParamMapUserDlgProc* GetUserDlgProc() = 0;
    /// The rollup page.
    virtual HWND GetHWnd() = 0;
    /// The time edits are made and values shown at.
    virtual TimeValue GetTime() = 0;

protected:
    ~IParamMap() = default;
};

/// The undo label of an edit made through a map.
inline constexpr const TCHAR* PARAM_MAP_UNDO_LABEL = "Parameter Change";

/// A command-panel rollup page of dialog `dlgTemplate` of `hInst`, titled `title`, bound by the
/// `count` entries of `desc` (which must outlive the map) to `pb`. Null when the page cannot
/// be made.
IParamMap* CreateCPParamMap(ParamUIDesc* desc, int count, IParamBlock* pb, IObjParam* ip,
                            HINSTANCE hInst, int dlgTemplate, const TCHAR* title, DWORD flags);
/// Removes the map's rollup page and frees the map and its user procedure (DeleteThis).
void DestroyCPParamMap(IParamMap* map);
/// The same as a page of the material editor `imp`: values are shown and edits made at the
/// editor's time (a panel that is told of a new time invalidates the map), and the editor
/// redraws its sample after every edit.
IParamMap* CreateMParamMap(ParamUIDesc* desc, int count, IParamBlock* pb, IMtlParams* imp,
                           HINSTANCE hInst, int dlgTemplate, const TCHAR* title, DWORD flags);
void DestroyMParamMap(IParamMap* map);
/// Number of maps alive; for tests that check maps are destroyed.
int NumParamMaps();
