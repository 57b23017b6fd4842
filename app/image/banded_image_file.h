// Encoding an image's file while the image is still being made: each band of finished rows is
// converted by the thread that finished it and encoded, in order, by whichever thread finds the
// next rows ready, so that the file's compression runs beside the making of the rows below.
#pragma once

#include "app/image/image.h"
#include "app/image/image_codec.h"
#include "app/image/image_file.h"

#include <mutex>
#include <string>
#include <vector>

class BandedImageFile {
public:
    /// The file of `image` (which must outlive this) in `encoding`, named `name` in errors.
    /// Throws AppError naming `name` for an image that cannot be encoded so (FileRequest).
    BandedImageFile(const Image& image, const ImageEncoding& encoding, std::string name);
    ~BandedImageFile();
    BandedImageFile(const BandedImageFile&) = delete;
    BandedImageFile& operator=(const BandedImageFile&) = delete;

    /// Rows [begin, end) of the image are final. From any thread, each row once, in any order.
    /// Encodes only once the image library has loaded, and never waits for it; a failure of the
    /// library is kept for Finish.
    void RowsDone(int begin, int end);

    /// Encodes the rows not yet encoded (every row must be done) and returns the file's bytes.
    /// Throws AppError naming the file when the image library cannot
    /// be loaded or fails.
    std::vector<unsigned char> Finish();

private:
    /// Encodes the rows that are done from `nextRow` on, while it holds the writer's turn; the
    /// lock is let go while the library works.
    void EncodeReadyRows(std::unique_lock<std::mutex>& lock, const ImageCodec& codec);

    const std::string name;
    const ImageFormat format;
    const int height;
    ImageFileRequest request;
    FileSamples samples;

    std::mutex mutex;
    /// Per row, whether it is final and converted.
    std::vector<char> done;
    /// The rows above it are encoded.
    int nextRow = 0;
    /// A thread is encoding: the others leave their rows to it.
    bool writing = false;
    ImageRowEncoder* encoder = nullptr;
    const ImageCodec* encoderCodec = nullptr;
    /// The library's first failure; nothing more is encoded after it.
    std::string failure;
};
