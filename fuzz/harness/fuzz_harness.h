// What the fuzz targets share: the check that stops a run on a broken invariant, saving an
// object's own chunks, and shading a loaded material or map the way a render would.
#pragma once

#include "host/core/io_result.h"

#include <span>
#include <vector>

class MtlBase;
class ReferenceTarget;

using Bytes = std::vector<unsigned char>;

/// Stops the run, so that libFuzzer keeps the input, when `holds` is false.
void Check(bool holds);

/// The chunks `object` writes through SaveObjectData into an empty file. Stops the run when
/// the object's Save fails or leaves a chunk open: a loaded object must save again.
Bytes SaveObjectBytes(ReferenceTarget* object);

/// Loads `bytes` into `object` through LoadObjectData, reading from the top level as the
/// scene-file reader does. Stops the run when the load says IO_OK after the reader refused a
/// chunk header: every loader here reports damage rather than stopping at it quietly.
IOResult LoadObjectBytes(ReferenceTarget* object, std::span<const unsigned char> bytes);

/// Updates `mtl` at a few times and evaluates it at a fixed set of points, as a material
/// (Shade) or a map (colour, mono and bump), so that whatever loading left is used.
void ShadeAtProbePoints(MtlBase* mtl);
