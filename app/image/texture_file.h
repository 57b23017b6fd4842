// Image files read as textures: the decoder the program installs in the host, so that the
// host's bitmaps read their files through the image library without knowing of it.
#pragma once

#include "host/shading/bitmap_image.h"

#include <string>

/// Reads the image file at `path` as linear-light RGBA premultiplied by alpha: integer files
/// hold sRGB codes with unassociated alpha, float files linear light premultiplied (as the
/// renderer writes them). Refuses what is no regular file, cannot be read, is no image the
/// library knows, or is larger than a bitmap may be; FALSE with the reason in `error`.
bool DecodeTextureFile(const std::string& path, BitmapImage& image, std::string& error);

/// Makes DecodeTextureFile the decoder of the host's bitmaps.
void InstallTextureDecoder();
