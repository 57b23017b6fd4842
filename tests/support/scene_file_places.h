// Finding the parts of a saved scene file (each object's class, data and references) and
// spoiling them in place, for tests that show how the reader takes damage.
#pragma once

#include "host/core/chunk_io.h"
#include "host/core/iload.h"
#include "host/scenefile/scene_file.h"
#include "tests/support/chunk_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Where the parts of each object lie in a scene file: payload offsets and ends, and the headers
// of the chunks around its references, whose lengths change when the references do.
struct ObjectPlace {
    std::string className;
    std::size_t data = 0, dataEnd = 0;
    std::size_t refs = 0, refsEnd = 0;
    std::vector<std::size_t> refsHeaders; // the section's, the object's and the refs chunk's
};

inline std::vector<ObjectPlace> ObjectPlaces(const std::vector<unsigned char>& file) {
    std::vector<std::string> classNames;
    std::vector<ObjectPlace> objects;
    MemoryLoad iload(file, FILE_HEADER_SIZE);
    auto header = [&] {
        return static_cast<std::size_t>(iload.CurrentOffset()) - CHUNK_HEADER_SIZE;
    };
    while (iload.OpenChunk() == IO_OK) {
        std::size_t sectionHeader = header();
        USHORT section = iload.CurChunkID();
        while ((section == SCENE_CLASSES_CHUNK || section == SCENE_OBJECTS_CHUNK) &&
               iload.OpenChunk() == IO_OK) {
            if (section == SCENE_CLASSES_CHUNK) {
                std::string entry(iload.BytesLeftInChunk(), '\0');
                iload.Read(entry.data(), static_cast<ULONG>(entry.size()), nullptr);
                classNames.push_back(entry.substr(12));
            } else {
                ObjectPlace object;
                std::size_t objectHeader = header();
                while (iload.OpenChunk() == IO_OK) {
                    auto at = static_cast<std::size_t>(iload.CurrentOffset());
                    std::size_t end = at + iload.CurChunkLength();
                    if (iload.CurChunkID() == SCENE_OBJECT_CLASS_CHUNK) {
                        int index = -1;
                        ReadInt(&iload, &index);
                        object.className = classNames.at(static_cast<std::size_t>(index));
                    } else if (iload.CurChunkID() == SCENE_OBJECT_DATA_CHUNK) {
                        object.data = at, object.dataEnd = end;
                    } else if (iload.CurChunkID() == SCENE_OBJECT_REFS_CHUNK) {
                        object.refs = at, object.refsEnd = end;
                        object.refsHeaders = {sectionHeader, objectHeader, header()};
                    }
                    iload.CloseChunk();
                }
                objects.push_back(object);
            }
            iload.CloseChunk();
        }
        iload.CloseChunk();
    }
    return objects;
}

/// The index of the `nth` object of class `className` (counting from 0).
inline int IndexOf(const std::vector<ObjectPlace>& objects, const std::string& className,
                   int nth = 0) {
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].className == className && nth-- == 0) return static_cast<int>(i);
    ADD_FAILURE() << "no object of class " << className;
    return 0;
}

/// The payload offset of the top-level chunk `id` inside the data of `object`.
inline std::size_t DataChunk(const std::vector<unsigned char>& file, const ObjectPlace& object,
                             USHORT id) {
    MemoryLoad iload(std::span<const unsigned char>(file).first(object.dataEnd), object.data);
    while (iload.OpenChunk() == IO_OK) {
        if (iload.CurChunkID() == id) return static_cast<std::size_t>(iload.CurrentOffset());
        iload.CloseChunk();
    }
    ADD_FAILURE() << "no chunk " << id << " in the data of " << object.className;
    return 0;
}

/// `file` with the references of `object` replaced by `refs`, every enclosing length fixed.
inline std::vector<unsigned char> WithRefs(const std::vector<unsigned char>& file,
                                           const ObjectPlace& object,
                                           const std::vector<int>& refs) {
    std::vector<unsigned char> payload(4 * (refs.size() + 1));
    PutLE32(payload.data(), static_cast<std::uint32_t>(refs.size()));
    for (std::size_t i = 0; i < refs.size(); ++i)
        PutLE32(payload.data() + 4 * (i + 1), static_cast<std::uint32_t>(refs[i]));
    auto grow = static_cast<std::int64_t>(payload.size()) -
                static_cast<std::int64_t>(object.refsEnd - object.refs);
    std::vector<unsigned char> spoilt(file.begin(), file.begin() + static_cast<long>(object.refs));
    spoilt.insert(spoilt.end(), payload.begin(), payload.end());
    spoilt.insert(spoilt.end(), file.begin() + static_cast<long>(object.refsEnd), file.end());
    for (std::size_t at : object.refsHeaders)
        PutLE32(spoilt.data() + at + 2,
                static_cast<std::uint32_t>(GetLE32(spoilt.data() + at + 2) + grow));
    return spoilt;
}

/// `file` with reference `reference` of `object` naming object `value`.
inline std::vector<unsigned char> PatchRef(const std::vector<unsigned char>& file,
                                           const ObjectPlace& object, int reference, int value) {
    std::vector<unsigned char> spoilt = file;
    PutInt(spoilt, object.refs + 4 + 4 * static_cast<std::size_t>(reference), value);
    return spoilt;
}
