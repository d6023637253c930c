// Writers for the file formats of the game's resources: BMP, ICO, PNG and WAVE.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// 24-bit uncompressed BMP (bottom-up rows padded to 4 bytes); alpha is dropped.
Bytes EncodeBmp24(const Canvas& picture);
// 8-bit uncompressed BMP with a palette of exactly the picture's colours (at most 256; false
// when there are more), a third of the 24-bit file's size for the same pixels.
bool EncodeBmp8(const Canvas& picture, Bytes& out);
// An icon file with one 32-bit image (alpha plus AND mask) per picture, in the given order.
Bytes EncodeIco(const std::vector<Canvas>& pictures);
// A PNG file of 8-bit RGBA pixels (the browser edition's app icons), compressed with our own
// small deflate so the generator needs nothing beyond the standard library.
Bytes EncodePng(const Canvas& picture);
// A PCM WAVE file of 16-bit samples; `samples` holds the channels interleaved.
Bytes EncodeWav(int channels, int sampleRate, const std::vector<std::int16_t>& samples);

// Writes the bytes to the file; false when it cannot be written completely.
bool WriteFileBytes(const std::string& path, const Bytes& bytes);
