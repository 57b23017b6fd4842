// The module's string table: every user-visible text the module fetches with GetString.
#include "host/core/module_resources.h"

namespace {

VELORIN_STRING(1, "VelSphere Parameters");
VELORIN_STRING(2, "Start Radius");
VELORIN_STRING(3, "End Radius");
VELORIN_STRING(4, "Parameter");
VELORIN_STRING(5, "Velorin");
VELORIN_STRING(6, "Param Change");
VELORIN_STRING(7, "None");
VELORIN_STRING(9, "Basic Parameters");
VELORIN_STRING(10, "Intensity");
VELORIN_STRING(11, "Bias");
VELORIN_STRING(12, "Levels");
VELORIN_STRING(13, "Phase");
VELORIN_STRING(14, "Size");
VELORIN_STRING(15, "High");
VELORIN_STRING(16, "Low");
VELORIN_STRING(17, "Length");
VELORIN_STRING(18, "Width");
VELORIN_STRING(19, "Height");
VELORIN_STRING(20, "Falloff Radius");
VELORIN_STRING(21, "Intensity");
VELORIN_STRING(22, "Levels");
VELORIN_STRING(23, "Phase");
VELORIN_STRING(24, "Size");
VELORIN_STRING(25, "High");
VELORIN_STRING(26, "Low");
VELORIN_STRING(27, "Radius");
VELORIN_STRING(28, "Height");
VELORIN_STRING(29, "Falloff Radius");
VELORIN_STRING(30, "Intensity");
VELORIN_STRING(31, "Levels");
VELORIN_STRING(32, "Phase");
VELORIN_STRING(33, "Size");
VELORIN_STRING(34, "High");
VELORIN_STRING(35, "Low");
VELORIN_STRING(36, "Parameter");
VELORIN_STRING(37, "Parameter");
VELORIN_STRING(38, "VelBox Parameters");
VELORIN_STRING(39, "VelCyl Parameters");
VELORIN_STRING(44, "About Velorin");
VELORIN_STRING(45, "Bias");
VELORIN_STRING(46, "Bias");
VELORIN_STRING(47, "VelorinMap");
VELORIN_STRING(48, "Parameters");
VELORIN_STRING(49, "Output");
VELORIN_STRING(50, "Base Color");
VELORIN_STRING(51, "Gizmo Color");
VELORIN_STRING(52, "Base");

} // namespace
