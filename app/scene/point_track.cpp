#include "app/scene/point_track.h"

#include <algorithm>

ParamTrack ConstantPointTrack(const Point3& p) {
    ParamTrack track(TYPE_POINT3, TRUE);
    track.SetConstant(p);
    return track;
}

Point3 PointAt(const ParamTrack& track, TimeValue t) {
    Interval ignored = FOREVER;
    return std::get<Point3>(track.Value(t, ignored));
}

std::vector<TimeValue> KeyTimes(std::initializer_list<const ParamTrack*> tracks) {
    std::vector<TimeValue> times;
    for (const ParamTrack* track : tracks)
        for (const ParamKey& key : track->Keys()) times.push_back(key.time);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}
