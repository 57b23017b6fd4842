// Evaluating a map or a material of a scene at points read from text, one point a line, with
// camera space taken as world space: what `velorin eval` prints.
#pragma once

#include "app/scene/host_scene.h"

#include <istream>
#include <ostream>
#include <string>

class Mtl;
class Texmap;

/// TEXT: numbers between blanks; CSV: between commas, under a header row; JSON: one object a
/// line, the values by name.
enum class EvalFormat { TEXT, CSV, JSON };

struct EvalOutput {
    EvalFormat format = EvalFormat::TEXT;
    /// One output line for every input line: blank and comment lines are echoed (and CSV has
    /// no header), so that the results line up beside their input.
    bool keepLines = false;
    /// 0 for all cores. The output is the same, in input order, for any count.
    int threads = 0;
    /// Answers every line as soon as it is read, for a person typing; otherwise lines are
    /// read and answered many thousands at a time.
    bool interactive = false;
};

/// For every point line "x y z" of `in`: "r g b a mono px py pz", the map's EvalColor,
/// EvalMono and EvalNormalPerturb there, numbers printed with %.9g. Blank lines and lines
/// starting with '#' are skipped; lines longer than MAX_POINT_LINE are refused. Updates every
/// map and material of `scene` at `t` first. Throws AppError "INNAME:LINE: message" for a line
/// that is not such numbers. Stops at the first line `out` cannot take, leaving it failed.
void EvalMapAtPoints(HostScene& scene, Texmap& map, TimeValue t, std::istream& in,
                     const std::string& inName, std::ostream& out, const EvalOutput& how = {});

/// For every line "x y z nx ny nz" of `in`: "r g b tr tg tb", the colour and transparency
/// the material's Shade gives at that point with that normal (made unit length), seen head
/// on and lit by the scene's lights. Otherwise as EvalMapAtPoints.
void EvalMaterialAtPoints(HostScene& scene, Mtl& mtl, TimeValue t, std::istream& in,
                          const std::string& inName, std::ostream& out, const EvalOutput& how = {});
