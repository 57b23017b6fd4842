// The base of the tests' own materials: the colour accessors every material must have answer
// black and take nothing, and there is nothing to reset or to go stale, so a test material
// writes only what its test looks at.
#pragma once

#include "host/shading/mtl.h"

class PlainTestMtl : public Mtl {
public:
    void Reset() override {}
    Interval Validity(TimeValue) override { return FOREVER; }
    Color GetAmbient(int, BOOL) override { return {}; }
    Color GetDiffuse(int, BOOL) override { return {}; }
    Color GetSpecular(int, BOOL) override { return {}; }
    float GetShininess(int, BOOL) override { return 0.0f; }
    float GetShinStr(int, BOOL) override { return 0.0f; }
    float GetXParency(int, BOOL) override { return 0.0f; }
    void SetAmbient(Color, TimeValue) override {}
    void SetDiffuse(Color, TimeValue) override {}
    void SetSpecular(Color, TimeValue) override {}
    void SetShininess(float, TimeValue) override {}
};
