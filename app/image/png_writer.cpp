#include "app/image/png_writer.h"

#include "app/base/parallel_for.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The rows go through the Sub filter (each byte less the one a pixel before it) and deflate,
// in bands of rows compressed each on its own: a band starts from an empty dictionary and ends
// on a byte boundary (a sync flush), so the bands' outputs joined are one deflate stream, and
// the checksums of the bands combine into the stream's. The bands are cut by the image's size
// alone, never by the thread count, so every run writes the same bytes.

namespace {

// Bands of about this many bytes of rows: a render's file grows by under 1 % for the
// dictionary each band starts without.
constexpr std::size_t BAND_BYTES = std::size_t{256} * 1024;
// Level 4 with the Sub filter alone compresses a render about as well as level 6 trying every
// filter on every row (files about 3 % larger), in a third of the time.
constexpr int LEVEL = 4;
// The zlib header of a 32 KiB window at a level of 2 to 5, as zlib itself writes it.
constexpr unsigned char ZLIB_HEADER[2] = {0x78, 0x5E};
constexpr unsigned char SUB_FILTER = 1;
constexpr std::size_t IDAT_BYTES = std::size_t{256} * 1024;
// The most columns and rows libpng, and with it most readers, opens by default.
constexpr int LIBPNG_SIZE_LIMIT = 1000000;
constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
              std::size_t size) {
    Put32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    Put32(out, static_cast<std::uint32_t>(crc32_z(0, out.data() + start, size + 4)));
}

void PutChunk(std::vector<unsigned char>& out, const char* type,
              const std::vector<unsigned char>& data) {
    PutChunk(out, type, data.data(), data.size());
}

std::vector<unsigned char> Bytes32(std::initializer_list<std::uint32_t> values) {
    std::vector<unsigned char> bytes;
    for (std::uint32_t v : values) Put32(bytes, v);
    return bytes;
}

/// The sRGB chunks, with the gamma and primaries that readers without colour management use.
void PutSrgbChunks(std::vector<unsigned char>& out) {
    PutChunk(out, "gAMA", Bytes32({45455}));
    const unsigned char absoluteIntent = 3;
    PutChunk(out, "sRGB", &absoluteIntent, 1);
    PutChunk(out, "cHRM", Bytes32({31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000}));
}

/// The file's keyword for an attribute, as the image library names it.
std::string_view KeywordFor(const std::string& name) {
    if (name == "ImageDescription") return "Description";
    if (name == "DocumentName") return "Title";
    return name;
}

/// A text entry: tEXt, which holds Latin-1, for plain ASCII; iTXt, which holds UTF-8, for the
/// rest (a scene's path may hold any letter).
void PutText(std::vector<unsigned char>& out, std::string_view keyword, const std::string& text) {
    const bool ascii = std::all_of(text.begin(), text.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::vector<unsigned char> data(keyword.begin(), keyword.end());
    data.push_back(0);
    // Uncompressed, with no language tag and no translated keyword.
    if (!ascii) data.insert(data.end(), {0, 0, 0, 0});
    data.insert(data.end(), text.begin(), text.end());
    PutChunk(out, ascii ? "tEXt" : "iTXt", data);
}

/// One band of rows, deflated, with the Adler-32 of its filtered bytes.
struct Band {
    std::vector<unsigned char> deflated;
    uLong adler = 0;
    std::size_t length = 0;
    std::string error;
};

/// Row `y` of the request as the file stores it: samples big-endian.
void StoredRow(const ImageFileRequest& request, std::size_t rowBytes, int y, unsigned char* out) {
    const auto* samples = static_cast<const unsigned char*>(request.samples);
    const unsigned char* row = samples + rowBytes * static_cast<std::size_t>(y);
    if (request.stored == SampleType::UInt8) {
        std::memcpy(out, row, rowBytes);
        return;
    }
    for (std::size_t i = 0; i < rowBytes; i += 2) {
        std::uint16_t v;
        std::memcpy(&v, row + i, 2);
        out[i] = static_cast<unsigned char>(v >> 8);
        out[i + 1] = static_cast<unsigned char>(v);
    }
}

/// Rows [y0, y1) filtered and deflated; the last band ends the stream.
void CompressBand(const ImageFileRequest& request, std::size_t rowBytes, std::size_t pixelBytes,
                  int y0, int y1, bool last, Band& band) {
    std::vector<unsigned char> row(rowBytes);
    std::vector<unsigned char> filtered((rowBytes + 1) * static_cast<std::size_t>(y1 - y0));
    unsigned char* out = filtered.data();
    for (int y = y0; y < y1; ++y) {
        StoredRow(request, rowBytes, y, row.data());
        *out++ = SUB_FILTER;
        std::memcpy(out, row.data(), pixelBytes);
        for (std::size_t i = pixelBytes; i < rowBytes; ++i)
            out[i] = static_cast<unsigned char>(row[i] - row[i - pixelBytes]);
        out += rowBytes;
    }
    band.length = filtered.size();
    band.adler = adler32_z(adler32(0, nullptr, 0), filtered.data(), filtered.size());

    z_stream z{};
    // A raw stream (negative window bits): the header and checksum are the whole file's.
    if (deflateInit2(&z, LEVEL, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        band.error = "cannot start the compression";
        return;
    }
    band.deflated.resize(deflateBound(&z, filtered.size()) + 64);
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    std::size_t written = 0;
    int status = Z_OK;
    // Until the flush leaves room unused, the whole band is out.
    do {
        if (written == band.deflated.size()) band.deflated.resize(band.deflated.size() * 2);
        z.next_out = band.deflated.data() + written;
        z.avail_out = static_cast<uInt>(band.deflated.size() - written);
        status = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        written = band.deflated.size() - z.avail_out;
    } while (status != Z_STREAM_ERROR && z.avail_out == 0);
    deflateEnd(&z);
    if (status == Z_STREAM_ERROR || (last && status != Z_STREAM_END))
        band.error = "the compression failed";
    band.deflated.resize(written);
}

} // namespace

bool EncodePng(const ImageFileRequest& request, int threads, std::vector<unsigned char>& bytes,
               std::string& error) {
    if (request.stored != request.given ||
        (request.stored != SampleType::UInt8 && request.stored != SampleType::UInt16)) {
        error = "PNG holds 8- or 16-bit codes only";
        return false;
    }
    if (request.channels != 3 && request.channels != 4) {
        error = "PNG is written with 3 or 4 channels";
        return false;
    }
    if (request.width <= 0 || request.height <= 0 || !request.samples) {
        error = "an empty image";
        return false;
    }
    if (request.width > LIBPNG_SIZE_LIMIT || request.height > LIBPNG_SIZE_LIMIT) {
        error = "wider or taller than the " + std::to_string(LIBPNG_SIZE_LIMIT) +
                " pixels that libpng reads";
        return false;
    }
    const std::size_t sampleBytes = request.stored == SampleType::UInt8 ? 1 : 2;
    const std::size_t pixelBytes = sampleBytes * static_cast<std::size_t>(request.channels);
    const std::size_t rowBytes = pixelBytes * static_cast<std::size_t>(request.width);
    const int bandRows =
        static_cast<int>(std::clamp<std::size_t>(BAND_BYTES / (rowBytes + 1), 1, 1 << 20));
    const int bandCount = (request.height + bandRows - 1) / bandRows;

    std::vector<Band> bands(static_cast<std::size_t>(bandCount));
    ParallelFor(threads, bands.size(), [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t b = begin; b < end; ++b) {
            const int y0 = static_cast<int>(b) * bandRows;
            CompressBand(request, rowBytes, pixelBytes, y0, std::min(y0 + bandRows, request.height),
                         b + 1 == bands.size(), bands[b]);
        }
    });
    std::vector<unsigned char> stream(std::begin(ZLIB_HEADER), std::end(ZLIB_HEADER));
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands) {
        if (!band.error.empty()) {
            error = band.error;
            return false;
        }
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
    }
    Put32(stream, static_cast<std::uint32_t>(adler));

    bytes.assign(std::begin(SIGNATURE), std::end(SIGNATURE));
    std::vector<unsigned char> header = Bytes32(
        {static_cast<std::uint32_t>(request.width), static_cast<std::uint32_t>(request.height)});
    const unsigned char rgb = 2, rgba = 6;
    header.insert(header.end(), {static_cast<unsigned char>(8 * sampleBytes),
                                 request.channels == 4 ? rgba : rgb, 0, 0, 0});
    PutChunk(bytes, "IHDR", header);
    for (const ImageAttribute& attribute : request.attributes) {
        const std::string* text = std::get_if<std::string>(&attribute.value);
        if (!text) continue;
        if (attribute.name == "oiio:ColorSpace" && *text == "sRGB") PutSrgbChunks(bytes);
        PutText(bytes, KeywordFor(attribute.name), *text);
    }
    for (std::size_t at = 0; at < stream.size(); at += IDAT_BYTES)
        PutChunk(bytes, "IDAT", stream.data() + at, std::min(IDAT_BYTES, stream.size() - at));
    PutChunk(bytes, "IEND", nullptr, 0);
    return true;
}
