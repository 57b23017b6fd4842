// Class descriptors: how a module tells the host which classes it offers and how to make them.
#pragma once

#include "host/base/max_types.h"

class Animatable;

/// One class a module offers. A module keeps one static instance per class; the host keeps the
/// pointers for the life of the module.
class ClassDesc {
public:
    virtual ~ClassDesc() = default;
    virtual int IsPublic() = 0;
    /// A new instance; `loading` is TRUE when the host is about to load it from a scene file.
    virtual void* Create(BOOL loading = FALSE) = 0;
    virtual const TCHAR* ClassName() = 0;
    virtual SClass_ID SuperClassID() = 0;
    virtual Class_ID ClassID() = 0;
    virtual const TCHAR* Category() = 0;
    // The rest of the descriptor protocol keeps the host's defaults.
    virtual int NumParamBlockDescs() { return 0; }
    virtual int NumActionTables() { return 0; }
    virtual int NumManipulators() { return 0; }
    virtual BOOL NeedsToSave() { return FALSE; }
    virtual DWORD InitialRollupPageState() { return 0x7fffffff; }
};

/// Category string of the host's 3-D texture maps.
inline constexpr const TCHAR* TEXMAP_CAT_3D = "3D Maps";
