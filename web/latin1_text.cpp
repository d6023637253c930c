// Latin-1 and UTF-8 text for the page: conversions, JSON quoting and the name box.
#include "web/latin1_text.h"

#include <cstdio>

#include "leaderboard/player_name.h"

namespace {

// The code point written wherever a value cannot be encoded (appendUtf8) or a UTF-8 sequence
// cannot be decoded (codePointsOfUtf8).
constexpr char32_t Replacement = 0xFFFD;

// Writes 1 to 4 bytes according to the code's size: one below 0x80, two below 0x800, three below
// 0x10000, else four. The lead byte carries the top bits and each continuation byte 6 more; for
// example 0xE9 gives 0xC3 (0xC0 | 0xE9 >> 6) and then 0xA9 (0x80 | 0xE9 & 0x3F).
void appendUtf8(std::string& out, char32_t code) {
    // A surrogate or a value beyond Unicode has no UTF-8 form.
    if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        code = Replacement;
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::string utf8FromLatin1(const std::string& bytes) {
    std::string out;
    // Only a lower bound: every byte from 0x80 up takes two bytes of UTF-8.
    out.reserve(bytes.size());
    for (char c : bytes)
        appendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string utf8FromCodePoints(const std::u32string& text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t code : text)
        appendUtf8(out, code);
    return out;
}

// Each sequence must have a valid lead byte, enough following bytes, only continuation bytes after
// it, no overlong form, a value within Unicode and no surrogate. On any failure one U+FFFD is
// written and only the lead byte is skipped, so the next byte is tried as a lead; a truncated E2
// 82 thus gives two U+FFFD.
std::u32string codePointsOfUtf8(const std::string& utf8) {
    std::u32string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t code = 0;
        char32_t smallest = 0; // anything below it is an overlong form
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
            smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            smallest = 0x10000;
        }
        bool good = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; good && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            good = isContinuation(next);
            code = (code << 6) | (next & 0x3F);
        }
        good = good && code >= smallest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (good) {
            out.push_back(code);
            i += static_cast<std::size_t>(length);
        } else {
            out.push_back(Replacement);
            ++i;
        }
    }
    return out;
}

std::string latin1FromUtf8(const std::string& utf8) {
    std::string out;
    // Anything above U+00FF becomes '?', including the U+FFFD that stands for a malformed byte.
    for (char32_t code : codePointsOfUtf8(utf8))
        out.push_back(code <= 0xFF ? static_cast<char>(code) : '?');
    return out;
}

std::string jsonString(const std::string& latin1) {
    std::string out = "\"";
    for (char c : latin1) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            appendUtf8(out, byte);
        }
    }
    return out + "\"";
}

std::string nameBoxText(const std::string& utf8) {
    return utf8FromCodePoints(shownName(codePointsOfUtf8(utf8)));
}
