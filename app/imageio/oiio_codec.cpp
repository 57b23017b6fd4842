// The image library: OpenImageIO behind the codec interface, loaded by the program on demand.
#include "app/image/image_codec.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imageio.h>

#include <algorithm>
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

bool Decode(const std::string& path, int maxSide, long long maxPixels, DecodedImageFile& image,
            std::string& error) {
    // Colour as stored beside its alpha, not premultiplied by an integer file's reader: the
    // caller converts the colour to linear light first.
    OIIO::ImageSpec config;
    config.attribute("oiio:UnassociatedAlpha", 1);
    std::unique_ptr<OIIO::ImageInput> input = OIIO::ImageInput::open(path, &config);
    if (!input) {
        error = OIIO::geterror();
        if (error.empty()) error = "not an image the image library reads";
        return false;
    }
    const OIIO::ImageSpec& spec = input->spec();
    // Every size the header gives is checked before anything is allocated for it.
    if (spec.width <= 0 || spec.height <= 0 || spec.nchannels <= 0) {
        error = "the image has no pixels";
        return false;
    }
    if (spec.depth > 1 || spec.deep) {
        error = "a volume or deep image, not a flat picture";
        return false;
    }
    const long long pixels = static_cast<long long>(spec.width) * spec.height;
    if (spec.width > maxSide || spec.height > maxSide || pixels > maxPixels) {
        error = std::to_string(spec.width) + " x " + std::to_string(spec.height) +
                " pixels is larger than an image texture may be (at most " +
                std::to_string(maxSide) + " a side and " + std::to_string(maxPixels) + " in all)";
        return false;
    }
    image.width = spec.width;
    image.height = spec.height;
    image.channels = std::min(spec.nchannels, 4);
    image.alphaChannel = spec.alpha_channel < image.channels ? spec.alpha_channel : -1;
    if (image.alphaChannel < 0 && image.channels == 2) image.alphaChannel = 1;
    if (image.alphaChannel < 0 && image.channels == 4) image.channels = 3;
    image.integer = !spec.format.is_floating_point();
    image.samples.assign(
        static_cast<std::size_t>(pixels) * static_cast<std::size_t>(image.channels), 0.0f);
    if (!input->read_image(0, 0, 0, image.channels, OIIO::TypeDesc::FLOAT, image.samples.data())) {
        error = input->geterror();
        if (error.empty()) error = "the image library could not read the samples";
        return false;
    }
    return true;
}

const ImageCodec CODEC{Encode, Decode};

} // namespace

extern "C" __attribute__((visibility("default"))) const ImageCodec* VelorinImageCodec() {
    return &CODEC;
}
