// The host's own persistence of parameter blocks: layout, constants and keys stored exactly
// (floats bit for bit), so that a block read back answers every query as the saved one did.
#pragma once

#include "host/core/chunk_io.h"

class IParamBlock;
class ParamTrack;

/// The block's version word (4 bytes).
inline constexpr USHORT PB_VERSION_CHUNK = 0x0001;
/// One per parameter, in index order: type, animatable flag (0 or 1), id, then the track's
/// values as SaveTrackValues writes them.
inline constexpr USHORT PB_PARAM_CHUNK = 0x0002;

/// Writes the constant, the key count, then every key's time and value of `track`; its type
/// and flag are the caller's to store. A value is 4 bytes, or 12 (three floats) for a colour
/// or a point; integers and floats are 32-bit little-endian, floats bit for bit.
IOResult SaveTrackValues(const ParamTrack& track, ISave* isave);
/// Reads what SaveTrackValues wrote into `track`, whose type and flag say how to read it,
/// through the end of the open chunk. IO_ERROR, with `track` unchanged, for a short chunk,
/// bytes left over, or keys the track cannot hold (out of order, on a constant parameter).
IOResult LoadTrackValues(ILoad* iload, ParamTrack& track);

/// Writes the block's version and one chunk per parameter (type, animatable flag, id,
/// constant, keys) into the open chunk.
IOResult SaveParamBlock(IParamBlock* block, ISave* isave);

/// Replaces the block's layout, constants and keys with what SaveParamBlock wrote into the
/// open chunk; chunks of other ids are skipped. IO_ERROR for anything SaveParamBlock cannot
/// have written (an unknown type, keys out of order or on a constant parameter, a short or
/// overlong parameter chunk), with the block left as it was.
IOResult LoadParamBlock(IParamBlock* block, ILoad* iload);
