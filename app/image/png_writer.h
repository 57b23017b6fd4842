// PNG files written by the program itself, compressed in bands on several threads: the image
// library's writer compressed a whole render on one core after the render, and loading it costs
// a few hundred libraries that a PNG does not need.
#pragma once

#include "app/image/image_codec.h"

#include <string>
#include <vector>

/// The PNG file of `request` (8- or 16-bit codes, 3 or 4 channels, `given` as `stored`) in
/// `bytes`, compressed on up to `threads` threads (0 for every core); the file's bytes do not
/// depend on the thread count. Text attributes become the file's text entries, as the image
/// library names them ("ImageDescription" as "Description", "DocumentName" as "Title"), and an
/// "oiio:ColorSpace" of "sRGB" also its sRGB chunks. False, with the reason in `error`, when
/// the request is none a PNG can hold.
bool EncodePng(const ImageFileRequest& request, int threads, std::vector<unsigned char>& bytes,
               std::string& error);
