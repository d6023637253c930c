// Checks the committed pictures, icon and sounds: their formats, sizes and lengths, and that
// the tile sheet's border pieces join up into one unbroken ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file byte by byte. The name is appended directly to VORBIN_RES_DIR with no
// separator added. A file that cannot be opened gives an empty vector, so each caller's first size
// assertion reports it rather than a later read.
Bytes ReadAsset(const std::string& name) {
    Bytes bytes;
    std::FILE* f = std::fopen((std::string(VORBIN_RES_DIR) + name).c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<std::uint8_t>(c));
    std::fclose(f);
    return bytes;
}

// Little-endian reads that give 0 past the end, so a short file fails the checks instead of
// reading out of bounds.
std::uint32_t U16(const Bytes& b, std::size_t at) {
    // The int promotion of the high byte keeps the shift in range. For example, the bytes 0x34
    // 0x12 give 0x1234.
    return at + 2 <= b.size() ? static_cast<std::uint32_t>(b[at] | b[at + 1] << 8) : 0;
}
std::uint32_t U32(const Bytes& b, std::size_t at) {
    // Built from two U16 reads. If only the first two bytes lie inside the buffer, the result
    // holds just the low half.
    return U16(b, at) | U16(b, at + 2) << 16;
}
std::int32_t S32(const Bytes& b, std::size_t at) {
    // Reinterprets the bits, so a stored negative value, such as a top-down BMP height, comes back
    // negative.
    return static_cast<std::int32_t>(U32(b, at));
}
std::string Tag(const Bytes& b, std::size_t at) {
    return at + 4 <= b.size() ? std::string(b.begin() + at, b.begin() + at + 4) : "";
}

// --- Pictures ----------------------------------------------------------------------

struct Rgb {
    // Channels are kept as int so the values copied from the file's bytes compare directly with
    // literals such as 0 or 150.
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// A 24-bit BMP file: the file header, BITMAPINFOHEADER, and rows stored bottom-up, each padded
// to a multiple of 4 bytes.
struct Bmp {
    Bytes bytes;
    // The header fields are read at each call from offsets 18 and 22 of the BITMAPINFOHEADER that
    // follows the 14-byte file header.
    int width() const { return S32(bytes, 18); }
    int height() const { return S32(bytes, 22); }
    Rgb At(int x, int y) const { // y = 0 is the top row
        // The row stride is width times 3 bytes, rounded up to a multiple of 4. For tiles.bmp, 567
        // * 3 = 1701 rounds up to 1704.
        std::size_t row = (static_cast<std::size_t>(width()) * 3 + 3) / 4 * 4;
        // Offset 10 holds the start of the pixel data. The row index is flipped because the bottom
        // row is stored first.
        std::size_t at = U32(bytes, 10) + row * static_cast<std::size_t>(height() - 1 - y) +
                         static_cast<std::size_t>(x) * 3;
        // Stored bytes are blue, green, red, so red is the third byte. bytes.at throws on a file
        // too short for the requested pixel.
        return Rgb{bytes.at(at + 2), bytes.at(at + 1), bytes.at(at)};
    }
};

// The tile sheet is 24-bit; the other pictures have few colours and carry a palette of
// exactly those, which keeps them a third of the size.
TEST(AssetFiles, PicturesAreUncompressedBmpOfTheirSizesAndDepths) {
    struct Case {
        const char* file;
        int width, height;
        unsigned bitsPerPixel;
    };
    // Widths and heights are the exact pixel sizes each picture must have. The tile sheet's 567
    // equals kTile * kTileCount.
    const Case cases[] = {{"tiles.bmp", 567, 27, 24},
                          {"logo.bmp", 200, 50, 8},
                          {"about.bmp", 163, 50, 8},
                          {"help.bmp", 183, 172, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Bmp bmp{ReadAsset(c.file)};
        // 54 bytes is the 14-byte file header plus the 40-byte info header. Every fixed-offset
        // read below lies inside it.
        ASSERT_GE(bmp.bytes.size(), 54u);
        EXPECT_EQ(Tag(bmp.bytes, 0).substr(0, 2), "BM");
        // Offset 2 holds the whole file size, which catches truncated or padded files.
        EXPECT_EQ(U32(bmp.bytes, 2), bmp.bytes.size());
        EXPECT_EQ(U32(bmp.bytes, 14), 40u) << "BITMAPINFOHEADER";
        EXPECT_EQ(bmp.width(), c.width);
        EXPECT_EQ(bmp.height(), c.height) << "positive: rows stored bottom-up";
        EXPECT_EQ(U16(bmp.bytes, 26), 1u) << "planes";
        EXPECT_EQ(U16(bmp.bytes, 28), c.bitsPerPixel) << "bits per pixel";
        EXPECT_EQ(U32(bmp.bytes, 30), 0u) << "BI_RGB, uncompressed";
        std::size_t palette = 0;
        if (c.bitsPerPixel == 8) {
            // Offset 46 is the count of palette colours used. Each entry takes 4 bytes (blue,
            // green, red, reserved), so it fixes where the pixels start.
            std::uint32_t used = U32(bmp.bytes, 46);
            EXPECT_GE(used, 2u);
            EXPECT_LE(used, 256u);
            palette = 4 * static_cast<std::size_t>(used);
        }
        EXPECT_EQ(U32(bmp.bytes, 10), 54 + palette) << "the pixels follow the palette";
        // Same stride rule as Bmp::At, but for any depth. At 8 bits, a width of 163 gives a
        // 164-byte row and 183 gives 184.
        std::size_t row = (static_cast<std::size_t>(c.width) * c.bitsPerPixel / 8 + 3) / 4 * 4;
        // The pixel block must end exactly at the end of the file, with nothing after the last
        // padded row.
        EXPECT_EQ(U32(bmp.bytes, 10) + row * static_cast<std::size_t>(c.height), bmp.bytes.size());
        if (c.bitsPerPixel == 8) {
            // Every pixel names an entry of the palette.
            std::size_t pixels = U32(bmp.bytes, 10);
            // Rows are walked in storage order. Every pixel is checked, so the flip does not
            // matter. Padding bytes past the width are skipped.
            for (std::size_t y = 0; y < static_cast<std::size_t>(c.height); ++y)
                for (std::size_t x = 0; x < static_cast<std::size_t>(c.width); ++x)
                    ASSERT_LT(bmp.bytes.at(pixels + y * row + x), palette / 4) << x << "," << y;
        }
    }
}

// The tile side in pixels. Tiles sit side by side in one row of the sheet.
constexpr int kTile = 27;
constexpr int kTileCount = 21;

Rgb TilePixel(const Bmp& sheet, int code, int x, int y) {
    // Tile number code covers sheet columns code * 27 through code * 27 + 26.
    return sheet.At(code * kTile + x, y);
}

TEST(AssetFiles, FloorIsBlackAndEveryTileIsDifferent) {
    // The sheet is reloaded in each test that needs it.
    Bmp sheet{ReadAsset("tiles.bmp")};
    ASSERT_EQ(sheet.width(), kTile * kTileCount);
    for (int y = 0; y < kTile; ++y)
        for (int x = 0; x < kTile; ++x)
            ASSERT_EQ(TilePixel(sheet, 0, x, y), (Rgb{0, 0, 0})) << x << "," << y;
    // Every pair of the 21 tiles is compared, which makes 210 pairs. Each pair must differ in more
    // than 20 of the 729 pixels.
    for (int a = 0; a < kTileCount; ++a) {
        for (int b = a + 1; b < kTileCount; ++b) {
            int differing = 0;
            for (int y = 0; y < kTile; ++y)
                for (int x = 0; x < kTile; ++x)
                    differing += TilePixel(sheet, a, x, y) == TilePixel(sheet, b, x, y) ? 0 : 1;
            EXPECT_GT(differing, 20) << "tiles " << a << " and " << b << " look alike";
        }
    }
}

// The chain trim is the only yellow on the border pieces.
bool IsTrim(Rgb c) {
    return c.r > 150 && c.g > 110 && c.b < 100;
}

// The trim pixels along one edge of a tile: 'L', 'R', 'T' or 'B'.
std::vector<int> TrimAlongEdge(const Bmp& sheet, int code, char edge) {
    std::vector<int> found;
    for (int i = 0; i < kTile; ++i) {
        // For 'L' and 'R' the column is fixed and i walks down the rows. For 'T' and 'B' the row
        // is fixed and i walks along the columns. The returned positions are therefore comparable
        // between a right edge and a left edge, or between a bottom edge and a top edge.
        int x = edge == 'L' ? 0 : (edge == 'R' ? kTile - 1 : i);
        int y = edge == 'T' ? 0 : (edge == 'B' ? kTile - 1 : i);
        if (IsTrim(TilePixel(sheet, code, x, y)))
            found.push_back(i);
    }
    return found;
}

// Neighbouring border pieces on the board must continue each other's trim across the seam,
// and the edges that face away from the field must carry none.
TEST(AssetFiles, BorderTrimRunsOnAcrossEverySeam) {
    // Sheet indices of the eight border pieces, 4 through 11 in this order.
    enum { TopLeft = 4, TopRight, Top, Left, Bottom, Right, BottomLeft, BottomRight };
    Bmp sheet{ReadAsset("tiles.bmp")};
    ASSERT_EQ(sheet.width(), kTile * kTileCount);
    struct Seam {
        int first, second; // left and right, or upper and lower
        bool sideBySide;
    };
    const Seam seams[] = {
        {TopLeft, Top, true},       {Top, Top, true},       {Top, TopRight, true},
        {BottomLeft, Bottom, true}, {Bottom, Bottom, true}, {Bottom, BottomRight, true},
        {TopLeft, Left, false},     {Left, Left, false},    {Left, BottomLeft, false},
        {TopRight, Right, false},   {Right, Right, false},  {Right, BottomRight, false},
    };
    for (const Seam& s : seams) {
        SCOPED_TRACE(testing::Message() << s.first << (s.sideBySide ? " | " : " / ") << s.second);
        // For a side-by-side pair, the first piece's right edge meets the second's left edge. For
        // a stacked pair, bottom meets top.
        std::vector<int> a = TrimAlongEdge(sheet, s.first, s.sideBySide ? 'R' : 'B');
        std::vector<int> b = TrimAlongEdge(sheet, s.second, s.sideBySide ? 'L' : 'T');
        // Without this check, two edges with no trim would compare equal and pass.
        EXPECT_FALSE(a.empty());
        // The trim must sit at the same positions on both sides of the seam.
        EXPECT_EQ(a, b);
    }
    // Outer edges: the ring's outside (and the corners' outer sides) show no trim.
    const std::pair<int, char> outer[] = {
        {TopLeft, 'T'},    {TopLeft, 'L'},    {TopRight, 'T'},    {TopRight, 'R'},
        {Top, 'T'},        {Left, 'L'},       {Right, 'R'},       {Bottom, 'B'},
        {BottomLeft, 'B'}, {BottomLeft, 'L'}, {BottomRight, 'B'}, {BottomRight, 'R'},
    };
    for (const auto& [code, edge] : outer)
        EXPECT_TRUE(TrimAlongEdge(sheet, code, edge).empty()) << code << " edge " << edge;
}

// --- Icon ----------------------------------------------------------------------------

TEST(AssetFiles, IconHas16And32And48PixelImagesWithAlpha) {
    Bytes ico = ReadAsset("vorbin.ico");
    ASSERT_GE(ico.size(), 6u);
    // Reserved word, then type, then image count, each 16-bit.
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u) << "type 1: icon";
    ASSERT_EQ(U16(ico, 4), 3u);
    const int sizes[] = {16, 32, 48};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(sizes[i]);
        // Directory entries are 16 bytes each and follow the 6-byte header.
        std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
        // Width and height are single bytes, which is enough because all sizes are under 256.
        EXPECT_EQ(ico.at(entry), sizes[i]);
        EXPECT_EQ(ico.at(entry + 1), sizes[i]);
        // Offset 6 is the bit count, offset 8 the image's byte length and offset 12 its file
        // offset.
        EXPECT_EQ(U16(ico, entry + 6), 32u) << "bits per pixel";
        std::uint32_t length = U32(ico, entry + 8);
        std::uint32_t image = U32(ico, entry + 12);
        ASSERT_LE(static_cast<std::size_t>(image) + length, ico.size());
        // The image: BITMAPINFOHEADER (height counts colour and mask rows), BGRA rows
        // bottom-up, then the 1-bit mask.
        EXPECT_EQ(U32(ico, image), 40u);
        EXPECT_EQ(S32(ico, image + 4), sizes[i]);
        // The stored height is doubled because it covers the colour rows and then the mask rows.
        EXPECT_EQ(S32(ico, image + 8), 2 * sizes[i]);
        EXPECT_EQ(U16(ico, image + 14), 32u);
        // Mask rows are 1 bit per pixel, padded to 4 bytes. For 16 that gives 4 * 16 = 64 bytes;
        // for 48, (48 + 31) / 32 = 2 words, so 8 * 48 = 384.
        std::size_t mask = static_cast<std::size_t>((sizes[i] + 31) / 32 * 4 * sizes[i]);
        std::size_t pixels = static_cast<std::size_t>(sizes[i] * sizes[i] * 4);
        EXPECT_EQ(length, 40 + pixels + mask);
        // Flips y as for BMP. The +3 selects the alpha byte of the BGRA pixel.
        auto alpha = [&](int x, int y) {
            return ico.at(image + 40 +
                          (static_cast<std::size_t>((sizes[i] - 1 - y) * sizes[i] + x)) * 4 + 3);
        };
        EXPECT_LT(alpha(0, 0), 128) << "the rounded corners let the background through";
        EXPECT_EQ(alpha(sizes[i] / 2, sizes[i] / 2), 255) << "the middle is opaque";
    }
}

// The browser edition's app icons: PNG files whose chunks are whole and undamaged (a file
// mangled by a line-end conversion fails here); the browser test decodes their pixels.
std::uint32_t Big32(const Bytes& b, std::size_t at) {
    // PNG stores its integers most significant byte first, unlike the little-endian BMP, ICO and
    // WAV readers above.
    return at + 4 <= b.size() ? static_cast<std::uint32_t>(b[at] << 24 | b[at + 1] << 16 |
                                                           b[at + 2] << 8 | b[at + 3])
                              : 0;
}

// A bit-at-a-time reflected CRC-32, the checksum PNG stores after each chunk. The mask (0u - (crc
// & 1u)) is all ones when the low bit is set and zero otherwise, so no branch is needed.
std::uint32_t Crc32(const Bytes& b, std::size_t at, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = at; i < at + size; ++i) {
        crc ^= b[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

TEST(AssetFiles, AppIconsArePngOfTheirSizesWithSoundChunks) {
    const std::pair<const char*, std::uint32_t> icons[] = {
        {"app-icon-192.png", 192}, {"app-icon-512.png", 512}, {"app-icon-maskable-512.png", 512}};
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (const auto& [name, size] : icons) {
        SCOPED_TRACE(name);
        Bytes png = ReadAsset(name);
        ASSERT_GE(png.size(), 8u);
        EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), signature);
        std::vector<std::string> types;
        std::size_t at = 8;
        // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so it takes 12
        // + length bytes.
        while (at + 12 <= png.size()) {
            std::uint32_t length = Big32(png, at);
            ASSERT_LE(at + 12 + length, png.size());
            types.push_back(std::string(png.begin() + at + 4, png.begin() + at + 8));
            // The CRC covers the type and the data, not the length field.
            EXPECT_EQ(Crc32(png, at + 4, 4 + length), Big32(png, at + 8 + length)) << types.back();
            at += 12 + length;
        }
        // The walk must end exactly at the file end, so trailing bytes fail.
        EXPECT_EQ(at, png.size());
        // Exactly one IDAT chunk and no ancillary chunks are allowed.
        EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
        // IHDR data starts at 16, after the signature and the first length and type. Width,
        // height, bit depth and colour type follow in that order.
        EXPECT_EQ(Big32(png, 16), size);
        EXPECT_EQ(Big32(png, 20), size);
        EXPECT_EQ(png.at(24), 8) << "bits per sample";
        EXPECT_EQ(png.at(25), 6) << "RGBA";
    }
}

// --- Sounds --------------------------------------------------------------------------

struct Wave {
    int formatTag = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0;
    std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks for "fmt " and "data"; other chunks are skipped.
bool ParseWave(const Bytes& b, Wave& w) {
    // The RIFF size excludes the 8-byte RIFF header itself, so the file must be exactly that size
    // plus 8.
    if (Tag(b, 0) != "RIFF" || Tag(b, 8) != "WAVE" || U32(b, 4) + 8 != b.size())
        return false;
    bool haveFormat = false;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id = Tag(b, at);
        std::size_t size = U32(b, at + 4);
        std::size_t body = at + 8;
        if (body + size > b.size())
            return false;
        if (id == "fmt ") {
            w.formatTag = static_cast<int>(U16(b, body));
            w.channels = static_cast<int>(U16(b, body + 2));
            w.rate = static_cast<int>(U32(b, body + 4));
            w.byteRate = static_cast<int>(U32(b, body + 8));
            w.blockAlign = static_cast<int>(U16(b, body + 12));
            w.bits = static_cast<int>(U16(b, body + 14));
            haveFormat = true;
        } else if (id == "data") {
            // Samples are read as 16-bit little-endian whatever the format says. An odd trailing
            // byte is dropped. Further data chunks append to the same vector.
            for (std::size_t i = 0; i + 1 < size; i += 2)
                w.samples.push_back(static_cast<std::int16_t>(U16(b, body + i)));
            haveData = true;
        }
        // Chunks of odd size are followed by one pad byte, which is skipped.
        at = body + size + (size & 1);
    }
    // Fields of a missing chunk stay 0, but the whole parse then reports failure.
    return haveFormat && haveData;
}

TEST(AssetFiles, SoundsArePcm16OfTheirFormatAndLength) {
    struct Case {
        const char* file;
        int channels, rate;
        double seconds;
    };
    const Case cases[] = {
        {"key.wav", 1, 44100, 0.1}, {"door.wav", 2, 48000, 0.83}, {"caught.wav", 2, 48000, 0.76}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Wave w;
        ASSERT_TRUE(ParseWave(ReadAsset(c.file), w));
        EXPECT_EQ(w.formatTag, 1) << "PCM";
        EXPECT_EQ(w.channels, c.channels);
        EXPECT_EQ(w.rate, c.rate);
        EXPECT_EQ(w.bits, 16);
        EXPECT_EQ(w.blockAlign, c.channels * 2);
        EXPECT_EQ(w.byteRate, c.rate * c.channels * 2);
        ASSERT_EQ(w.samples.size() % static_cast<std::size_t>(c.channels), 0u);
        // Samples are interleaved, so dividing by channels gives frames. For example, mono key.wav
        // at 44100 Hz and 0.1 s gives about 4410 samples.
        double seconds = static_cast<double>(w.samples.size()) / c.channels / c.rate;
        // The tolerance is 10% of the expected length. For 0.1 s that accepts 0.09 to 0.11 s.
        EXPECT_NEAR(seconds, c.seconds, c.seconds * 0.1);
    }
}

// Loud enough to hear, never held at full scale (clipping), and silent at both ends so that
// neither the start nor a cut-off makes a click.
TEST(AssetFiles, SoundsDoNotClipAndStartAndEndQuietly) {
    for (const char* file : {"key.wav", "door.wav", "caught.wav"}) {
        SCOPED_TRACE(file);
        Wave w;
        ASSERT_TRUE(ParseWave(ReadAsset(file), w));
        ASSERT_FALSE(w.samples.empty());
        int peak = 0;
        int run = 0;
        int longestRun = 0;
        for (std::int16_t s : w.samples) {
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            // The test s <= -32767 also counts -32768. With interleaved stereo, samples from both
            // channels count as one run.
            run = (s >= 32767 || s <= -32767) ? run + 1 : 0;
            longestRun = std::max(longestRun, run);
        }
        EXPECT_LE(longestRun, 2) << "samples in a row at full scale";
        // Integer division makes the threshold 8191.
        EXPECT_GT(peak, 32767 / 4) << "too quiet";
        // One frame is one sample per channel. Both the opening frame and the closing frame must
        // stay within 330.
        auto frame = static_cast<std::size_t>(w.channels);
        for (std::size_t i = 0; i < frame; ++i) {
            EXPECT_LE(std::abs(static_cast<int>(w.samples[i])), 330) << "first frame";
            EXPECT_LE(std::abs(static_cast<int>(w.samples[w.samples.size() - 1 - i])), 330)
                << "last frame";
        }
    }
}

} // namespace
