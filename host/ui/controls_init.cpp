#include "host/ui/controls_init.h"

#include "host/ui/custom_control_base.h"

#include <mutex>

namespace {

std::mutex recordMutex;
ControlsInitRecord record;

} // namespace

void InitCustomControls(HINSTANCE instance) {
    {
        std::lock_guard lock(recordMutex);
        ++record.customControlsCalls;
        record.lastInstance = instance;
    }
    RegisterCustEditClass();
    RegisterCustButtonClass();
    RegisterSpinnerClass();
    RegisterColorSwatchClass();
}

void InitCommonControls() {
    std::lock_guard lock(recordMutex);
    ++record.commonControlsCalls;
}

ControlsInitRecord GetControlsInitRecord() {
    std::lock_guard lock(recordMutex);
    return record;
}

std::ostream& operator<<(std::ostream& os, const ControlsInitRecord& r) {
    return os << "custom controls " << r.customControlsCalls << "x, common controls "
              << r.commonControlsCalls << "x, last instance "
              << static_cast<const void*>(r.lastInstance);
}
