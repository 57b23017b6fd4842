// The image library behind every image file the program writes or reads, kept in a library of
// its own and loaded the first time an image is encoded or decoded: linking it into the
// program would cost every run of velorin the start-up of a few hundred libraries, images or not.
#pragma once

#include <string>
#include <thread>
#include <variant>
#include <vector>

/// How samples are held, in memory or in a file.
enum class SampleType { UInt8, UInt16, Half, Float };

/// A metadata entry of the file: a text or a number.
struct ImageAttribute {
    std::string name;
    std::variant<int, std::string> value;
};

/// An image ready for its file: every choice made, every sample converted.
struct ImageFileRequest {
    /// A file name whose extension tells the library the format ("image.png").
    std::string writerName;
    int width = 0;
    int height = 0;
    /// 3, or 4 with alpha last.
    int channels = 3;
    /// What the file stores.
    SampleType stored = SampleType::UInt8;
    /// What the rows given to the encoder hold, channels interleaved: UInt8, UInt16 or Float.
    SampleType given = SampleType::UInt8;
    std::vector<ImageAttribute> attributes;
};

/// An image file's samples as the file holds them: integer codes as fractions of the full
/// code, float samples as they are.
struct DecodedImageFile {
    int width = 0;
    int height = 0;
    /// 1 to 4: grey, grey and alpha, RGB, RGBA; the file's first four channels.
    int channels = 0;
    /// The channel holding alpha, or -1.
    int alphaChannel = -1;
    /// TRUE for a file of integer samples (8 or 16 bits, say), FALSE for half or float ones.
    bool integer = true;
    /// Row by row from the top, `channels` a pixel.
    std::vector<float> samples;
};

/// A file being encoded row by row into memory, made and freed by the image library.
struct ImageRowEncoder;

/// The entry points of the image library.
struct ImageCodec {
    /// Starts the file of `request`, to be given its rows in order; null, with the reason in
    /// `error`, on failure.
    ImageRowEncoder* (*beginRows)(const ImageFileRequest& request, std::string& error);
    /// Encodes rows [begin, end), which follow the rows given before, from `samples` (of the
    /// request's `given` type, row by row, channels interleaved); false, with the reason in
    /// `error`, on failure.
    bool (*writeRows)(ImageRowEncoder* encoder, int begin, int end, const void* samples,
                      std::string& error);
    /// Ends the file, every row given, and moves its bytes to `bytes`; false, with the reason
    /// in `error`, on failure.
    bool (*endRows)(ImageRowEncoder* encoder, std::vector<unsigned char>& bytes,
                    std::string& error);
    /// Frees an encoder, ended or not.
    void (*freeRows)(ImageRowEncoder* encoder);
    /// The image in the file at `path`, refused before its samples are read when it is wider
    /// or higher than `maxSide` or holds more than `maxPixels`; false, with the reason in
    /// `error`, on failure.
    bool (*decode)(const std::string& path, int maxSide, long long maxPixels,
                   DecodedImageFile& image, std::string& error);
};

/// The name of the image library's one export, which returns its ImageCodec.
inline constexpr const char* IMAGE_CODEC_ENTRY = "VelorinImageCodec";
/// The image library's file, found beside the host library.
inline constexpr const char* IMAGE_CODEC_LIBRARY = "libvelorin_imageio.so";

/// The image library, loaded on the first call. Throws AppError naming `user` (the file that
/// needed it) when the library cannot be found or loaded.
const ImageCodec& GetImageCodec(const std::string& user);

/// The image library when it has loaded; null, without waiting, while it is still loading or
/// when it has not been asked for or could not be loaded.
const ImageCodec* LoadedImageCodec();

/// Loads the image library on a thread of its own while the caller goes on (rendering), so
/// that the first image need not wait for its few hundred libraries; the destructor waits for
/// the load to end. A failure to load is left for GetImageCodec to report. While it loads, no
/// thread can start: start it once the render's threads run.
class ImageCodecPreload {
public:
    ImageCodecPreload() = default;
    ~ImageCodecPreload();
    /// Starts the load, the first time only.
    void Start();
    ImageCodecPreload(const ImageCodecPreload&) = delete;
    ImageCodecPreload& operator=(const ImageCodecPreload&) = delete;

private:
    std::thread loader;
};
