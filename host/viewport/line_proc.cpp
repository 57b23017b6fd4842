#include "host/viewport/line_proc.h"

BoxLineProc::BoxLineProc(const Matrix3* m) {
    if (m) tm_ = *m;
}

int BoxLineProc::proc(Point3* p, int n) {
    for (int i = 0; i < n; ++i) box_ += p[i] * tm_;
    return 0;
}
