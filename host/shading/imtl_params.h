// The material editor's services to the panels it hosts: the time it shows and the redraw of
// its sample slots after an edit.
#pragma once

#include "host/base/max_types.h"

class IMtlParams {
public:
    /// The animation time the material editor shows.
    virtual TimeValue GetTime() = 0;
    /// The edited material or map changed: redraw its sample.
    virtual void MtlChanged() = 0;

protected:
    ~IMtlParams() = default;
};
