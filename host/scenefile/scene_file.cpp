#include "host/scenefile/scene_file.h"

#include "host/core/param_block.h"
#include "host/core/param_block_io.h"
#include "host/core/reference_target.h"
#include "host/scene/inode.h"
#include "host/scenefile/node_io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Long enough to tell classes apart, short enough for one line of a terminal.
constexpr std::size_t MAX_PRINTED_NAME = 80;

} // namespace

std::ostream& operator<<(std::ostream& os, const SceneLoadReport& report) {
    const char* separator = "";
    if (!report.error.empty()) {
        os << "offset " << report.offset << ": " << report.error;
        separator = "; ";
    }
    for (const std::string& w : report.warnings) {
        os << separator << w;
        separator = "; ";
    }
    return os;
}

BOOL IsSceneFile(std::span<const unsigned char> bytes) {
    // A prefix of the magic is a scene file cut short in its header, whose reader says so; no
    // JSON text starts with one.
    std::size_t compared = std::min(bytes.size(), SCENE_FILE_MAGIC.size());
    return compared > 0 && std::memcmp(bytes.data(), SCENE_FILE_MAGIC.data(), compared) == 0;
}

IOResult SaveObjectData(ReferenceTarget* object, ISave* isave) {
    if (auto* block = dynamic_cast<IParamBlock*>(object)) return SaveParamBlock(block, isave);
    if (auto* node = dynamic_cast<INode*>(object)) return SaveNode(node, isave);
    return object->Save(isave);
}

IOResult LoadObjectData(ReferenceTarget* object, ILoad* iload) {
    if (auto* block = dynamic_cast<IParamBlock*>(object)) return LoadParamBlock(block, iload);
    if (auto* node = dynamic_cast<INode*>(object)) return LoadNode(node, iload);
    return object->Load(iload);
}

std::string PrintableName(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == MAX_PRINTED_NAME) {
            shown += "...";
            break;
        }
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    return shown;
}
