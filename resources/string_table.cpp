// The module's string table: every user-visible text the module fetches with GetString.
#include "host/library/module_resources.h"
#include "resources/resource_ids.h"

namespace {

VELORIN_STRING(IDS_SPHERE_PARAMETERS, "VelSphere Parameters");
VELORIN_STRING(IDS_SPHERE_START_RADIUS, "Start Radius");
VELORIN_STRING(IDS_SPHERE_END_RADIUS, "End Radius");
VELORIN_STRING(IDS_SPHERE_PARAMETER, "Parameter");
VELORIN_STRING(IDS_MTL_CLASS_NAME, "Velorin");
VELORIN_STRING(IDS_PARAM_CHANGE, "Param Change");
VELORIN_STRING(IDS_NONE, "None");
VELORIN_STRING(IDS_BASIC_PARAMETERS, "Basic Parameters");
VELORIN_STRING(IDS_SPHERE_INTENSITY, "Intensity");
VELORIN_STRING(IDS_SPHERE_BIAS, "Bias");
VELORIN_STRING(IDS_SPHERE_LEVELS, "Levels");
VELORIN_STRING(IDS_SPHERE_PHASE, "Phase");
VELORIN_STRING(IDS_SPHERE_SIZE, "Size");
VELORIN_STRING(IDS_SPHERE_HIGH, "High");
VELORIN_STRING(IDS_SPHERE_LOW, "Low");
VELORIN_STRING(IDS_BOX_LENGTH, "Length");
VELORIN_STRING(IDS_BOX_WIDTH, "Width");
VELORIN_STRING(IDS_BOX_HEIGHT, "Height");
VELORIN_STRING(IDS_BOX_FALLOFF_RADIUS, "Falloff Radius");
VELORIN_STRING(IDS_BOX_INTENSITY, "Intensity");
VELORIN_STRING(IDS_BOX_LEVELS, "Levels");
VELORIN_STRING(IDS_BOX_PHASE, "Phase");
VELORIN_STRING(IDS_BOX_SIZE, "Size");
VELORIN_STRING(IDS_BOX_HIGH, "High");
VELORIN_STRING(IDS_BOX_LOW, "Low");
VELORIN_STRING(IDS_CYL_RADIUS, "Radius");
VELORIN_STRING(IDS_CYL_HEIGHT, "Height");
VELORIN_STRING(IDS_CYL_FALLOFF_RADIUS, "Falloff Radius");
VELORIN_STRING(IDS_CYL_INTENSITY, "Intensity");
VELORIN_STRING(IDS_CYL_LEVELS, "Levels");
VELORIN_STRING(IDS_CYL_PHASE, "Phase");
VELORIN_STRING(IDS_CYL_SIZE, "Size");
VELORIN_STRING(IDS_CYL_HIGH, "High");
VELORIN_STRING(IDS_CYL_LOW, "Low");
VELORIN_STRING(IDS_BOX_PARAMETER, "Parameter");
VELORIN_STRING(IDS_CYL_PARAMETER, "Parameter");
VELORIN_STRING(IDS_BOX_PARAMETERS, "VelBox Parameters");
VELORIN_STRING(IDS_CYL_PARAMETERS, "VelCyl Parameters");
VELORIN_STRING(IDS_ABOUT, "About Velorin");
VELORIN_STRING(IDS_BOX_BIAS, "Bias");
VELORIN_STRING(IDS_CYL_BIAS, "Bias");
VELORIN_STRING(IDS_MAP_CLASS_NAME, "VelorinMap");
VELORIN_STRING(IDS_MAP_PARAMETERS, "Parameters");
VELORIN_STRING(IDS_MAP_OUTPUT, "Output");
VELORIN_STRING(IDS_BASE_COLOR, "Base Color");
VELORIN_STRING(IDS_GIZMO_COLOR, "Gizmo Color");
VELORIN_STRING(IDS_BASE_SLOT, "Base");

VELORIN_STRING(IDS_KEY_SHELL, "Shell");
VELORIN_STRING(IDS_KEY_NOISE_TYPE, "Noise Type");
VELORIN_STRING(IDS_KEY_THRESHOLD, "Threshold");
VELORIN_STRING(IDS_KEY_NOISE_SPACE, "Noise Space");
VELORIN_STRING(IDS_NOISE_TYPE_NONE, "None");
VELORIN_STRING(IDS_NOISE_TYPE_REGULAR, "Regular");
VELORIN_STRING(IDS_NOISE_TYPE_FRACTAL, "Fractal");
VELORIN_STRING(IDS_NOISE_TYPE_TURBULENCE, "Turbulence");
VELORIN_STRING(IDS_THRESHOLD_CLAMP, "Clamp");
VELORIN_STRING(IDS_THRESHOLD_SCALE, "Scale");
VELORIN_STRING(IDS_NOISE_SPACE_WORLD, "World");
VELORIN_STRING(IDS_NOISE_SPACE_GIZMO, "Gizmo");
VELORIN_STRING(IDS_MEANS_SPHERE_START_RADIUS, "Full influence within this distance of the pivot");
VELORIN_STRING(IDS_MEANS_SPHERE_END_RADIUS,
               "Influence fades to none at this distance of the pivot (the falloff outline)");
VELORIN_STRING(IDS_MEANS_BOX_LENGTH, "Extent along local Y, centred on the pivot");
VELORIN_STRING(IDS_MEANS_BOX_WIDTH, "Extent along local X, centred on the pivot");
VELORIN_STRING(IDS_MEANS_BOX_HEIGHT, "Extent along local Z, centred on the pivot");
VELORIN_STRING(IDS_MEANS_BOX_FALLOFF,
               "Distance outside the box over which influence fades to none");
VELORIN_STRING(IDS_MEANS_CYL_RADIUS, "Radius about local Z, which passes through the pivot");
VELORIN_STRING(IDS_MEANS_CYL_HEIGHT, "Extent along local Z, centred on the pivot");
VELORIN_STRING(IDS_MEANS_CYL_FALLOFF,
               "Distance outside the cylinder over which influence fades to none");
VELORIN_STRING(IDS_MEANS_INTENSITY,
               "Influence at full strength, in percent; below 0.01 the gizmo is off");
VELORIN_STRING(IDS_MEANS_SHELL,
               "Hollow: no influence inside the solid, a peak in the falloff zone at Bias");
VELORIN_STRING(IDS_MEANS_BIAS,
               "Where a shell peaks across the falloff zone: 0 at its inner edge, 1 at its outer");
VELORIN_STRING(IDS_MEANS_NOISE_TYPE,
               "Noise the influence is multiplied by: one octave, octaves summed, or their "
               "absolute values summed");
VELORIN_STRING(IDS_MEANS_LEVELS, "Octaves of Fractal and Turbulence noise; a fraction adds one "
                                 "more, Fractal only that part of it");
VELORIN_STRING(IDS_MEANS_PHASE, "Fourth noise coordinate: animate it to make the noise churn");
VELORIN_STRING(IDS_MEANS_SIZE,
               "Noise scale in world units (its largest features); 0 leaves the noise out");
VELORIN_STRING(IDS_MEANS_THRESHOLD,
               "Clamp cuts the noise off at High and Low; Scale squeezes it in between");
VELORIN_STRING(IDS_MEANS_HIGH, "Upper noise threshold; with High 1 and Low 0 there is none");
VELORIN_STRING(IDS_MEANS_LOW, "Lower noise threshold");
VELORIN_STRING(IDS_MEANS_NOISE_SPACE, "Noise fixed in the world, or moving with the gizmo");
VELORIN_STRING(
    IDS_MEANS_BASE_COLOR,
    "Colour where the gizmos' weight is 0 (a scene's \"base\"), unless a base map is set");
VELORIN_STRING(
    IDS_MEANS_GIZMO_COLOR,
    "Colour where the gizmos' weight is 1 (a scene's \"gizmo\"), unless a gizmo map is set");

} // namespace
