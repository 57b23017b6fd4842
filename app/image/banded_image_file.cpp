#include "app/image/banded_image_file.h"

#include "app/base/app_error.h"
#include "host/core/assert1.h"

#include <algorithm>
#include <string>
#include <utility>

BandedImageFile::BandedImageFile(const Image& image, const ImageEncoding& encoding,
                                 std::string name)
    : name(std::move(name)), format(encoding.format), height(image.Height()),
      request(FileRequest(image, encoding, this->name)), samples(image, encoding),
      done(static_cast<std::size_t>(height), 0) {}

BandedImageFile::~BandedImageFile() {
    if (encoder) encoderCodec->freeRows(encoder);
}

void BandedImageFile::RowsDone(int begin, int end) {
    assert1(begin >= 0 && begin <= end && end <= height);
    samples.ConvertRows(begin, end);
    std::unique_lock lock(mutex);
    std::fill(done.begin() + begin, done.begin() + end, 1);
    if (writing) return;
    if (const ImageCodec* codec = LoadedImageCodec()) EncodeReadyRows(lock, *codec);
}

void BandedImageFile::EncodeReadyRows(std::unique_lock<std::mutex>& lock, const ImageCodec& codec) {
    writing = true;
    while (failure.empty() && nextRow < height && done[static_cast<std::size_t>(nextRow)]) {
        const int begin = nextRow;
        int end = begin;
        while (end < height && done[static_cast<std::size_t>(end)]) ++end;
        lock.unlock();
        // Only the writer touches the encoder, and only the writer moves nextRow.
        std::string reason;
        if (!encoder) {
            encoder = codec.beginRows(request, reason);
            encoderCodec = &codec;
        }
        bool written = encoder && codec.writeRows(encoder, begin, end, samples.Row(begin), reason);
        lock.lock();
        nextRow = end;
        if (!written) failure = reason;
    }
    writing = false;
}

std::vector<unsigned char> BandedImageFile::Finish() {
    const ImageCodec& codec = GetImageCodec(name);
    std::unique_lock lock(mutex);
    assert1(!writing && std::all_of(done.begin(), done.end(), [](char d) { return d != 0; }));
    EncodeReadyRows(lock, codec);
    std::vector<unsigned char> bytes;
    if (failure.empty() && nextRow < height) failure = "rows of the image were never finished";
    if (failure.empty()) codec.endRows(encoder, bytes, failure);
    if (!failure.empty())
        throw AppError(name, std::string("cannot encode ") + FormatName(format) + ": " + failure);
    return bytes;
}
