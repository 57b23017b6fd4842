// Parameter dimensions: what unit a parameter's value is in, and how the user interface
// converts between the stored value and the value it shows.
#pragma once

enum DimType {
    DIM_WORLD,
    DIM_COLOR255,
    /// No particular unit: shown as stored.
    DIM_CUSTOM,
};

class ParamDimension {
public:
    virtual ~ParamDimension() = default;
    virtual DimType DimensionType() = 0;
    /// Stored value to shown value.
    virtual float Convert(float value) = 0;
    /// Shown value to stored value.
    virtual float UnConvert(float value) = 0;
};

/// Unitless, shown as stored.
extern ParamDimension* const defaultDim;
/// A distance in world units (the stand-in host shows scene units as world units).
extern ParamDimension* const stdWorldDim;
/// A colour component stored as 0..1 and shown as 0..255.
extern ParamDimension* const stdColor255Dim;
