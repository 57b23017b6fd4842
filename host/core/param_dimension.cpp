#include "host/core/param_dimension.h"

namespace {

class ShownAsStored : public ParamDimension {
public:
    explicit constexpr ShownAsStored(DimType type) : type_(type) {}
    DimType DimensionType() override { return type_; }
    float Convert(float value) override { return value; }
    float UnConvert(float value) override { return value; }

private:
    DimType type_;
};

class Color255 : public ParamDimension {
public:
    DimType DimensionType() override { return DIM_COLOR255; }
    float Convert(float value) override { return value * 255.0f; }
    float UnConvert(float value) override { return value / 255.0f; }
};

ShownAsStored defaultDimension(DIM_CUSTOM);
ShownAsStored worldDimension(DIM_WORLD);
Color255 color255Dimension;

} // namespace

ParamDimension* const defaultDim = &defaultDimension;
ParamDimension* const stdWorldDim = &worldDimension;
ParamDimension* const stdColor255Dim = &color255Dimension;
