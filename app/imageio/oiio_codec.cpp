// The image library: OpenImageIO behind the codec interface, loaded by the program on demand.
#include "app/image/image_codec.h"

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imageio.h>

#include <algorithm>
#include <memory>
#include <utility>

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

OIIO::ImageSpec FileLayout(const ImageFileRequest& request) {
    OIIO::ImageSpec layout(request.width, request.height, request.channels, TypeOf(request.stored));
    if (request.channels == 4) layout.alpha_channel = 3;
    for (const ImageAttribute& attribute : request.attributes) {
        if (const int* number = std::get_if<int>(&attribute.value))
            layout.attribute(attribute.name, *number);
        else
            layout.attribute(attribute.name, std::get<std::string>(attribute.value));
    }
    return layout;
}

/// The library's reason for the failure of `output`.
std::string FailureOf(OIIO::ImageOutput& output) {
    std::string error = output.geterror();
    return error.empty() ? "the image library failed" : error;
}

} // namespace

// A file open in memory for its rows; never moved, since the proxy holds on to `bytes`. The
// output is declared last so that it closes before the proxy it writes to goes.
struct ImageRowEncoder {
    std::vector<unsigned char> bytes;
    OIIO::Filesystem::IOVecOutput memory{bytes};
    std::unique_ptr<OIIO::ImageOutput> output;
    OIIO::TypeDesc given;
    std::size_t rowSize = 0;
};

namespace {

ImageRowEncoder* BeginRows(const ImageFileRequest& request, std::string& error) {
    auto encoder = std::make_unique<ImageRowEncoder>();
    encoder->output = OIIO::ImageOutput::create(request.writerName);
    if (!encoder->output) {
        error = OIIO::geterror();
        return nullptr;
    }
    encoder->given = TypeOf(request.given);
    encoder->rowSize = encoder->given.size() * static_cast<std::size_t>(request.channels) *
                       static_cast<std::size_t>(request.width);
    if (!encoder->output->set_ioproxy(&encoder->memory) ||
        !encoder->output->open(request.writerName, FileLayout(request))) {
        error = FailureOf(*encoder->output);
        return nullptr;
    }
    return encoder.release();
}

bool WriteRows(ImageRowEncoder* encoder, int begin, int end, const void* samples,
               std::string& error) {
    if (encoder->output->write_scanlines(begin, end, 0, encoder->given, samples, OIIO::AutoStride,
                                         static_cast<OIIO::stride_t>(encoder->rowSize)))
        return true;
    error = FailureOf(*encoder->output);
    return false;
}

bool EndRows(ImageRowEncoder* encoder, std::vector<unsigned char>& bytes, std::string& error) {
    if (!encoder->output->close()) {
        error = FailureOf(*encoder->output);
        return false;
    }
    bytes = std::move(encoder->bytes);
    return true;
}

void FreeRows(ImageRowEncoder* encoder) {
    delete encoder;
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
    const OIIO::ImageSpec& layout = input->spec();
    // Every size the header gives is checked before anything is allocated for it.
    if (layout.width <= 0 || layout.height <= 0 || layout.nchannels <= 0) {
        error = "the image has no pixels";
        return false;
    }
    if (layout.depth > 1 || layout.deep) {
        error = "a volume or deep image, not a flat picture";
        return false;
    }
    const long long pixels = static_cast<long long>(layout.width) * layout.height;
    if (layout.width > maxSide || layout.height > maxSide || pixels > maxPixels) {
        error = std::to_string(layout.width) + " x " + std::to_string(layout.height) +
                " pixels is larger than an image texture may be (at most " +
                std::to_string(maxSide) + " a side and " + std::to_string(maxPixels) + " in all)";
        return false;
    }
    image.width = layout.width;
    image.height = layout.height;
    image.channels = std::min(layout.nchannels, 4);
    image.alphaChannel = layout.alpha_channel < image.channels ? layout.alpha_channel : -1;
    if (image.alphaChannel < 0 && image.channels == 2) image.alphaChannel = 1;
    if (image.alphaChannel < 0 && image.channels == 4) image.channels = 3;
    image.integer = !layout.format.is_floating_point();
    image.samples.assign(
        static_cast<std::size_t>(pixels) * static_cast<std::size_t>(image.channels), 0.0f);
    if (!input->read_image(0, 0, 0, image.channels, OIIO::TypeDesc::FLOAT, image.samples.data())) {
        error = input->geterror();
        if (error.empty()) error = "the image library could not read the samples";
        return false;
    }
    return true;
}

const ImageCodec CODEC{BeginRows, WriteRows, EndRows, FreeRows, Decode};

} // namespace

extern "C" __attribute__((visibility("default"))) const ImageCodec* VelorinImageCodec() {
    return &CODEC;
}
