// PNG writer: per-row filters, a small deflate (greedy LZ77 with fixed Huffman codes), zlib
// framing and the chunk checksums. Enough for icons, where long runs of one colour dominate.
#include "file_formats.h"

#include <array>
#include <cstdlib>

namespace {

// Bits go out least significant first, as deflate packs them.
class BitWriter {
  public:
    // The writer holds a reference to the caller's buffer and appends to it, so that buffer must
    // outlive the writer.
    explicit BitWriter(Bytes& out) : out_(out) {}

    // Sends the low `count` bits of `value`, lowest first. A fresh zero byte is appended whenever
    // `used_` is back at 0, so the last byte may be only partly filled and its unused high bits
    // stay zero. Example: Put(1, 1) then Put(1, 2) on an empty buffer gives the single byte 3.
    void Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0)
                out_.push_back(0);
            out_.back() |= static_cast<std::uint8_t>(((value >> i) & 1u) << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    // Huffman codes are defined most significant bit first.
    void PutCode(std::uint32_t code, int length) {
        // Sends the code from its top bit down, one bit at a time. Code 0x30 of length 8 goes out
        // as 0,0,1,1,0,0,0,0.
        for (int i = length - 1; i >= 0; --i)
            Put((code >> i) & 1u, 1);
    }

  private:
    Bytes& out_;
    int used_ = 0;
};

// The fixed literal/length code of deflate.
void PutLiteral(BitWriter& bits, int symbol) {
    // The four ranges of the fixed code are 0–143 (8 bits from 0x30), 144–255 (9 bits from 0x190),
    // 256–279 (7 bits from 0) and 280–287 (8 bits from 0xC0). Example: literal 65 becomes 0x71 in
    // 8 bits.
    if (symbol < 144)
        bits.PutCode(0x30 + symbol, 8);
    else if (symbol < 256)
        bits.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        bits.PutCode(symbol - 256, 7);
    else
        bits.PutCode(0xC0 + symbol - 280, 8);
}

// Indexed by length symbol minus 257; the last entry (symbol 285) is 258 exactly, with no extra
// bits.
constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                             15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                             67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Expects a length of 3 to 258 and a distance of 1 to 32768. Each table is scanned downward to the
// largest base not above the value. Example: length 20 takes base 19 (symbol 269) plus 1 in 2
// extra bits; distance 100 takes base 97 (code 13) plus 3 in 5 extra bits.
void PutMatch(BitWriter& bits, int length, int distance) {
    int code = 28;
    while (kLengthBase[static_cast<std::size_t>(code)] > length)
        --code;
    PutLiteral(bits, 257 + code);
    bits.Put(static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(code)]),
             kLengthExtra[static_cast<std::size_t>(code)]);
    int dcode = 29;
    while (kDistanceBase[static_cast<std::size_t>(dcode)] > distance)
        --dcode;
    // With the fixed codes every distance code is a plain 5-bit Huffman code.
    bits.PutCode(static_cast<std::uint32_t>(dcode), 5);
    bits.Put(static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(dcode)]),
             kDistanceExtra[static_cast<std::size_t>(dcode)]);
}

// One final block with the fixed codes; each position remembers the last few earlier
// positions that began with the same three bytes, and the longest of those matches is taken.
Bytes Deflate(const Bytes& data) {
    constexpr int kWindow = 32768;
    constexpr int kMaxLength = 258;
    constexpr int kTries = 32;
    // head holds the latest position for each 15-bit hash of three bytes, and previous links each
    // position to the one before it with the same hash. A collision only costs time, because every
    // candidate is checked byte by byte.
    constexpr std::size_t kHashSize = 1 << 15;
    std::vector<int> head(kHashSize, -1);
    std::vector<int> previous(data.size(), -1);
    auto hash = [&](std::size_t at) {
        return ((data[at] << 10) ^ (data[at + 1] << 5) ^ data[at + 2]) & (kHashSize - 1);
    };
    auto remember = [&](std::size_t at) {
        // The last two positions cannot be hashed, since the hash reads two bytes ahead.
        if (at + 2 >= data.size())
            return;
        std::size_t h = hash(at);
        previous[at] = head[h];
        head[h] = static_cast<int>(at);
    };

    Bytes out;
    BitWriter bits(out);
    // BFINAL is 1 and BTYPE is 01, sent as the 2-bit value 1.
    bits.Put(1, 1); // final block
    bits.Put(1, 2); // fixed Huffman codes
    std::size_t at = 0;
    while (at < data.size()) {
        int bestLength = 0;
        int bestDistance = 0;
        if (at + 2 < data.size()) {
            int candidate = head[hash(at)];
            for (int tries = 0; candidate >= 0 && tries < kTries; ++tries) {
                int distance = static_cast<int>(at) - candidate;
                // The chain runs from near to far, so once one candidate lies outside the window
                // all the rest do too.
                if (distance > kWindow)
                    break;
                int length = 0;
                // A match may run past `at` into the bytes it copies, which deflate allows; that
                // is how long runs of one colour shrink to a few matches.
                while (length < kMaxLength && at + static_cast<std::size_t>(length) < data.size() &&
                       data[static_cast<std::size_t>(candidate + length)] ==
                           data[at + static_cast<std::size_t>(length)])
                    ++length;
                // The strict comparison keeps the nearest of equally long candidates, because the
                // chain visits the nearer ones first.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                }
                candidate = previous[static_cast<std::size_t>(candidate)];
            }
        }
        // Deflate has no code for a match shorter than 3, so shorter ones go out as a literal.
        if (bestLength >= 3) {
            PutMatch(bits, bestLength, bestDistance);
            // Every position covered by the match is hashed, so that later searches can find it.
            for (int i = 0; i < bestLength; ++i)
                remember(at + static_cast<std::size_t>(i));
            at += static_cast<std::size_t>(bestLength);
        } else {
            PutLiteral(bits, data[at]);
            remember(at);
            ++at;
        }
    }
    // Symbol 256 ends the block; any bits left in the last byte stay zero.
    PutLiteral(bits, 256); // end of block
    return out;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const Bytes& data) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t byte : data) {
        // Reducing modulo 65521 after every byte keeps both sums small. Empty data gives 1.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The CRC covers the type and the data but not the length, which is why `start` is taken after the
// length is written.
void PutChunk(Bytes& out, const char* type, const Bytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

int Paeth(int left, int up, int upLeft) {
    int p = left + up - upLeft;
    int pa = std::abs(p - left);
    int pb = std::abs(p - up);
    int pc = std::abs(p - upLeft);
    // On a tie, left is preferred, then up. Example: left 10, up 20, upLeft 15 gives p = 15 and
    // distances 5, 5 and 0, so upLeft is returned.
    if (pa <= pb && pa <= pc)
        return left;
    return pb <= pc ? up : upLeft;
}

// Each row with the filter whose bytes, read as signed, sum to the least: the usual rule,
// which leaves runs of zeros where the picture is flat.
Bytes FilteredRows(const Canvas& p) {
    // Four 8-bit bytes per pixel (RGBA), which matches colour type 6 in the header.
    const std::size_t rowBytes = static_cast<std::size_t>(p.Width()) * 4;
    Bytes raw;
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            Colour c = p.At(x, y);
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    Bytes out;
    Bytes best;
    Bytes trial(rowBytes);
    for (std::size_t row = 0; row < static_cast<std::size_t>(p.Height()); ++row) {
        const std::uint8_t* line = raw.data() + row * rowBytes;
        // For the first row there is no row above, so up and upLeft count as zero.
        const std::uint8_t* above = row > 0 ? line - rowBytes : nullptr;
        long bestSum = -1;
        std::uint8_t bestFilter = 0;
        for (std::uint8_t filter = 0; filter <= 4; ++filter) {
            long sum = 0;
            for (std::size_t i = 0; i < rowBytes; ++i) {
                // The left neighbour is the same channel of the previous pixel, four bytes back;
                // before the first pixel it counts as zero.
                int left = i >= 4 ? line[i - 4] : 0;
                int up = above ? above[i] : 0;
                int upLeft = above && i >= 4 ? above[i - 4] : 0;
                int predicted = filter == 1   ? left
                                : filter == 2 ? up
                                : filter == 3 ? (left + up) / 2
                                : filter == 4 ? Paeth(left, up, upLeft)
                                              : 0;
                // The subtraction wraps modulo 256 through the cast.
                trial[i] = static_cast<std::uint8_t>(line[i] - predicted);
                // Read as signed, a residue of 255 counts as 1 and not 255.
                sum += std::abs(static_cast<std::int8_t>(trial[i]));
            }
            // The strict comparison keeps the lowest-numbered filter among ties, so an all-zero
            // row keeps filter 0.
            if (bestSum < 0 || sum < bestSum) {
                bestSum = sum;
                bestFilter = filter;
                best = trial;
            }
        }
        // Each row starts with its filter-type byte.
        out.push_back(bestFilter);
        out.insert(out.end(), best.begin(), best.end());
    }
    return out;
}

} // namespace

Bytes EncodePng(const Canvas& p) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, static_cast<std::uint32_t>(p.Width()));
    PutBig32(header, static_cast<std::uint32_t>(p.Height()));
    // The five bytes are bit depth 8, colour type 6, compression 0, filter 0 and interlace 0.
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, no interlace
    PutChunk(out, "IHDR", header);

    Bytes rows = FilteredRows(p);
    // 0x7801 is 30721, which is 31 × 991, so the header's check bits hold.
    Bytes zlib = {0x78, 0x01}; // deflate, 32 KiB window; a header that is a multiple of 31
    Bytes compressed = Deflate(rows);
    zlib.insert(zlib.end(), compressed.begin(), compressed.end());
    // The Adler-32 is taken over the filtered rows before compression and written big-endian after
    // the deflate data.
    PutBig32(zlib, Adler32(rows));
    PutChunk(out, "IDAT", zlib);
    // Even the empty IEND chunk carries a zero length and a CRC.
    PutChunk(out, "IEND", {});
    return out;
}
