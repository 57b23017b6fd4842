// Points over time as the host's controllers keep them: animatable Point3 tracks, a constant
// or keys interpolated linearly, for the parts of a scene that move.
#pragma once

#include "host/core/param_track.h"

#include <initializer_list>
#include <vector>

/// An animatable Point3 track holding `p` at every time.
ParamTrack ConstantPointTrack(const Point3& p);

/// The value of the Point3 track at `t`.
Point3 PointAt(const ParamTrack& track, TimeValue t);

/// The times of the keys of all `tracks`, increasing, each once; empty when none has keys.
std::vector<TimeValue> KeyTimes(std::initializer_list<const ParamTrack*> tracks);
