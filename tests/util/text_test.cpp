// Text helpers: the 8-bit/UTF-16 bridges, the number formats, padding and replacing.
#include "util/text.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

// ToWide turns each byte into the wide character of the same value, so the high bytes 0xC8 and
// 0xB0 become U+00C8 and U+00B0 and are not decoded as multi-byte text. ToNarrow turns them back
// byte for byte.
TEST(Text, WideAndNarrowRoundTripHighBytes) {
    std::wstring w = ToWide("\xC8\xB0");
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], L'\u00C8');
    EXPECT_EQ(w[1], L'\u00B0');
    EXPECT_EQ(ToNarrow(w), "\xC8\xB0");
}

// The conversion ends at the first NUL even when the std::string's length counts bytes after it:
// "AB\0CD" with size 5 gives only L"AB".
TEST(Text, WideStopsAtTheFirstNul) {
    EXPECT_EQ(ToWide(std::string("AB\0CD", 5)), L"AB");
    EXPECT_EQ(ToWide(""), L"");
}

// ToNarrow keeps the low 8 bits of each wide character and drops none of them: U+0141 gives 0x41,
// U+20AC gives 0xAC, and an embedded NUL stays, so the length is kept, unlike ToWide.
TEST(Text, NarrowKeepsLowBitsAndLength) {
    EXPECT_EQ(ToNarrow(L"\u0141"), "A");    // L with stroke: its low byte is 0x41
    EXPECT_EQ(ToNarrow(L"\u20AC"), "\xAC"); // euro sign
    EXPECT_EQ(ToNarrow(std::wstring(L"A\0B", 3)), std::string("A\0B", 3));
}

// The two extremes check both ends of the range; the minimum has no positive counterpart, so it
// must come out without being negated first.
TEST(Text, FormatInt64) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-1, "-1"},
        {1500, "1500"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatInt64(c.value), c.text) << c.text;
}

// The width is a minimum length filled with leading zeros, and the minus sign counts as text, so
// the zeros go before it: -5 in 8 gives "000000-5". A longer number, or a width of zero or less,
// is left as it is.
TEST(Text, FormatZeroPadded) {
    const struct {
        int value, width;
        const char* text;
    } cases[] = {
        {150, 8, "00000150"}, {123456789, 8, "123456789"},
        {7, 2, "07"},         {-5, 8, "000000-5"},
        {0, 8, "00000000"},   {42, 0, "42"},
        {42, -3, "42"},       {std::numeric_limits<int>::min(), 8, "-2147483648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatZeroPadded(c.value, c.width), c.text) << c.value << " in " << c.width;
}

TEST(Text, PadRightFillsButNeverShortens) {
    EXPECT_EQ(PadRight("MARIO", ' ', 12), "MARIO       ");
    EXPECT_EQ(PadRight("ABCDEFGHIJKLMNO", ' ', 12), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(PadRight("", '*', 3), "***");
    EXPECT_EQ(PadRight("AB", '*', 0), "AB");
}

// The text is scanned left to right and the search resumes after each inserted replacement. "aaaa"
// with "aa" replaced by "a" gives "aa", not "a", and "a-a" with "aa" does not loop.
TEST(Text, ReplaceAll) {
    const struct {
        const char *text, *what, *with, *result;
    } cases[] = {
        {"nothing here", "%v", "1.1", "nothing here"},
        {"v%v and %v", "%v", "1.1", "v1.1 and 1.1"},
        {"", "a", "b", ""},
        {"abc", "", "x", "abc"},     // an empty pattern would match forever
        {"a-a", "a", "aa", "aa-aa"}, // the replacement holds the pattern
        {"aaaa", "aa", "a", "aa"},   // replacing creates a new occurrence
        {"x.y.z", ".", "", "xyz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.what, c.with), c.result)
            << "'" << c.text << "' '" << c.what << "' '" << c.with << "'";
}

// Control bytes, 0x7F and every byte from 0x80 up become \x with two uppercase hex digits.
// Printable bytes after an escape, such as "[2K" after 0x1B, stay as they are.
TEST(Text, EscapedTextLeavesNoControlOrHighByte) {
    EXPECT_EQ(EscapedText("MARIO 1-2"), "MARIO 1-2");
    EXPECT_EQ(EscapedText(std::string("A\x01\x1B[2K\n\r\x7F\xC8\xFF", 11)),
              "A\\x01\\x1B[2K\\x0A\\x0D\\x7F\\xC8\\xFF");
    EXPECT_EQ(EscapedText(std::string("N\0O", 3)), "N\\x00O");
    // A backslash and a double quote get a backslash in front, so text that already looks like an
    // escape stays distinguishable from one EscapedText made.
    EXPECT_EQ(EscapedText("a\\x01\"b"), "a\\\\x01\\\"b"); // an escape typed in is not one
}
