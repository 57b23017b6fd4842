#include "influence/shape_reach.h"

bool ShapeReachesAnyPoint(const GizmoSample& s) {
    // A shell is 0 inside the solid and peaks within the falloff zone, so it needs the zone.
    if (s.shell) return s.falloff > (s.kind == GizmoKind::Sphere ? s.radius : 0.0f);
    if (s.falloff > 0.0f) return true;
    // Without a falloff zone only the solid's strict inside counts.
    switch (s.kind) {
    case GizmoKind::Sphere:
        return false;
    case GizmoKind::Box:
        return s.radius > 0.0f && s.halfWidth > 0.0f && s.halfHeight > 0.0f;
    case GizmoKind::Cylinder:
        return s.radius > 0.0f && s.halfHeight > 0.0f;
    }
    return false;
}
