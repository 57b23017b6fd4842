// The vocabulary of the reference system: results, messages, parts, and the query records that
// parameter blocks send to their owners through the part argument.
#pragma once

#include "host/core/cstr.h"

#include <cstdint>

class ReferenceMaker;
class ReferenceTarget;
class ParamDimension;

using RefMakerHandle = ReferenceMaker*;
using RefTargetHandle = ReferenceTarget*;

enum RefResult {
    REF_FAIL = 0,
    REF_SUCCEED = 1,
    REF_DONTCARE = 2,
    /// From a message handler: do not pass this message further along this branch.
    REF_STOP = 3,
};

using RefMessage = unsigned int;
/// The target is going away; the maker loses its references to it right after this message.
inline constexpr RefMessage REFMSG_TARGET_DELETED = 0x20;
/// The target's value changed over the given interval.
inline constexpr RefMessage REFMSG_CHANGE = 0x50;
/// A scene node was renamed.
inline constexpr RefMessage REFMSG_NODE_NAMECHANGE = 0xF7;
/// Parameter-block queries; the part argument carries the query record (see below).
inline constexpr RefMessage REFMSG_GET_PARAM_NAME = 0xFB;
inline constexpr RefMessage REFMSG_GET_PARAM_DIM = 0xFC;

/// Which part of a target changed. Pointer-sized, because the parameter queries pass a pointer
/// to their query record through it.
using PartID = std::uintptr_t;
inline constexpr PartID PART_ALL = 0x7FFFFFFF;

/// REFMSG_GET_PARAM_NAME: the owner of a parameter block writes the name of parameter `index`
/// into `name` and answers REF_STOP.
struct GetParamNameQuery {
    TSTR& name;
    int index;
};

/// REFMSG_GET_PARAM_DIM: the owner writes the dimension of parameter `index` into `dim` and
/// answers REF_STOP.
struct GetParamDimQuery {
    ParamDimension* dim;
    int index;
};

/// The part argument that carries `query`.
template <class Query>
PartID QueryPart(Query& query) {
    return reinterpret_cast<PartID>(&query);
}
/// The query record of a REFMSG_GET_PARAM_NAME message.
inline GetParamNameQuery& ParamNameQueryOf(PartID part) {
    return *reinterpret_cast<GetParamNameQuery*>(part);
}
/// The query record of a REFMSG_GET_PARAM_DIM message.
inline GetParamDimQuery& ParamDimQueryOf(PartID part) {
    return *reinterpret_cast<GetParamDimQuery*>(part);
}
