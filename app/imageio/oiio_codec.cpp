// The image library: OpenImageIO behind the codec interface, loaded by the program on demand.
#include "app/image/image_codec.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imageio.h>

#include <memory>

namespace {

OIIO::TypeDesc TypeOf(SampleType type) {
    switch (type) {
    case SampleType::UInt16:
        return OIIO::TypeDesc::UINT16;
    case SampleType::Half:
        return OIIO::TypeDesc::HALF;
    case SampleType::Float:
        return OIIO::TypeDesc::FLOAT;
    case SampleType::UInt8:
        break;
    }
    return OIIO::TypeDesc::UINT8;
}

OIIO::ImageSpec Spec(const ImageFileRequest& request) {
    OIIO::ImageSpec spec(request.width, request.height, request.channels, TypeOf(request.stored));
    if (request.channels == 4) spec.alpha_channel = 3;
    for (const ImageAttribute& attribute : request.attributes) {
        if (const int* number = std::get_if<int>(&attribute.value))
            spec.attribute(attribute.name, *number);
        else
            spec.attribute(attribute.name, std::get<std::string>(attribute.value));
    }
    return spec;
}

bool Encode(const ImageFileRequest& request, std::vector<unsigned char>& bytes,
            std::string& error) {
    std::unique_ptr<OIIO::ImageOutput> output = OIIO::ImageOutput::create(request.writerName);
    if (!output) {
        error = OIIO::geterror();
        return false;
    }
    OIIO::Filesystem::IOVecOutput memory(bytes);
    bool written = output->set_ioproxy(&memory) && output->open(request.writerName, Spec(request));
    written = written && output->write_image(TypeOf(request.given), request.samples);
    written = written && output->close();
    if (!written) {
        error = output->geterror();
        if (error.empty()) error = "the image library failed";
    }
    return written;
}

const ImageCodec CODEC{Encode};

} // namespace

extern "C" __attribute__((visibility("default"))) const ImageCodec* VelorinImageCodec() {
    return &CODEC;
}
