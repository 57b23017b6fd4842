// Reading back what velorin wrote, through OpenImageIO as any other tool of the field would:
// the file's size, channels, sample type, metadata and pixels.
#pragma once

#include <OpenImageIO/filesystem.h>
#include <OpenImageIO/imageio.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

struct ReadImage {
    bool ok = false;
    std::string error;
    std::string format; // OpenImageIO's name: "png", "openexr", "tiff", "jpeg"
    OIIO::ImageSpec layout;
    /// Every sample as a float, row by row from the top, channel after channel: integer codes
    /// as fractions of the full code.
    std::vector<float> samples;

    int Width() const { return layout.width; }
    int Height() const { return layout.height; }
    int Channels() const { return layout.nchannels; }
    float Sample(int x, int y, int channel) const {
        return samples[(static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.width) +
                        static_cast<std::size_t>(x)) *
                           static_cast<std::size_t>(layout.nchannels) +
                       static_cast<std::size_t>(channel)];
    }
    /// The integer code of a sample of an 8- or 16-bit file.
    int Code(int x, int y, int channel) const {
        double top = layout.format == OIIO::TypeDesc::UINT16 ? 65535.0 : 255.0;
        return static_cast<int>(Sample(x, y, channel) * top + 0.5);
    }
    std::string Attribute(const std::string& name) const {
        return layout.get_string_attribute(name);
    }
};

inline std::ostream& operator<<(std::ostream& os, const ReadImage& image) {
    if (!image.ok) return os << "ReadImage(failed: " << image.error << ")";
    return os << "ReadImage(" << image.format << " " << image.Width() << "x" << image.Height()
              << "x" << image.Channels() << " " << image.layout.format << ")";
}

/// The image in `bytes`, alpha left unassociated where the file keeps it so; `name` tells
/// OpenImageIO the format by its extension.
inline ReadImage ReadImageBytes(const std::string& bytes, const std::string& name) {
    ReadImage image;
    OIIO::Filesystem::IOMemReader memory(bytes.data(), bytes.size());
    // The samples as stored: no premultiplying of unassociated alpha on the way in.
    OIIO::ImageSpec config;
    config.attribute("oiio:UnassociatedAlpha", 1);
    // A reader opened with a configuration takes its proxy from there.
    OIIO::Filesystem::IOProxy* proxy = &memory;
    config.attribute("oiio:ioproxy", OIIO::TypeDesc::PTR, &proxy);
    std::unique_ptr<OIIO::ImageInput> input = OIIO::ImageInput::open(name, &config, &memory);
    if (!input) {
        image.error = OIIO::geterror();
        return image;
    }
    image.format = input->format_name();
    image.layout = input->spec();
    image.samples.resize(image.layout.image_pixels() *
                         static_cast<std::size_t>(image.layout.nchannels));
    image.ok = input->read_image(0, 0, 0, image.layout.nchannels, OIIO::TypeDesc::FLOAT,
                                 image.samples.data());
    if (!image.ok) image.error = input->geterror();
    return image;
}
