// The player's name: what the name box shows of a typed text and the bytes kept for it.
#include "leaderboard/player_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayerName, KeptAsTenLatin1CapitalsWithAQuestionMarkForEveryOtherCharacter) {
    const struct {
        std::u32string typed;
        std::string stored;
    } cases[] = {
        {U"mario rossi", "MARIO ROSS"}, // ten characters at most
        {U"MARIO", "MARIO"},
        {U"   ", "   "}, // blanks are a name, nothing is trimmed
        {U"", ""},
        // Latin-1 small letters get their Latin-1 capitals; the division sign and sharp s
        // have none and stay; the capitals of y with diaeresis and micro lie beyond it.
        {U"\u00E0ndr\u00E9\u00FE", "\xC0NDR\xC9\xDE"},
        {U"\u00F7\u00DF\u00A0", "\xF7\xDF\xA0"},
        {U"\u00FF\u00B5", "??"},
        // Beyond Latin-1: '?', never the letter of the low byte ('A' for U+0141).
        {U"\u0141UKASZ", "?UKASZ"},
        {U"\u015A\u20AC", "??"},
        {U"X\U0001F600Y", "X?Y"},
        // Control characters would split or cut the line in the file.
        {U"A\u0080\u009FB", "A??B"},
        {U"A\nB\u007F", "A?B?"},
        {U"\u0142\u0142\u0142\u0142\u0142\u0142\u0142\u0142\u0142\u0142xyz", "??????????"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedName(c.typed), c.stored) << storedName(c.typed);
}

TEST(PlayerName, AWindowsBoxTextIsReadAsCharacters) {
    const struct {
        std::wstring typed;
        std::string stored;
    } cases[] = {
        {L"\u00C0\u00C8\u00CC\u00D2\u00D9\u00C9\u00A0", "\xC0\xC8\xCC\xD2\xD9\xC9\xA0"},
        {std::wstring{L'X', wchar_t(0xD83D), wchar_t(0xDE00), L'Y'}, "X?Y"}, // a pair is one
        {std::wstring{wchar_t(0xD83D), L'Y'}, "?Y"},                         // a lone half
        {std::wstring{wchar_t(0xDE00), wchar_t(0xD83D)}, "??"},              // halves reversed
        {L"abcdefghijk", "ABCDEFGHIJ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(storedName(c.typed), c.stored);
}

TEST(PlayerName, TheBoxShowsCapitalsOfTheFirstTenCharacters) {
    EXPECT_EQ(shownName(U"mario rossi!"), U"MARIO ROSS");
    EXPECT_EQ(shownName(U"\u00E0\u00FF\u00B5\u00DF\u00F7 1"), U"\u00C0\u0178\u039C\u00DF\u00F7 1");
    EXPECT_EQ(shownName(U"\U0001F600x"), U"\U0001F600X");
    // What the box shows is kept as it is shown.
    for (const std::u32string typed : {U"mario", U"\u00E0\u00FF\u00B5", U"\u00E9t\u00E9 \u0142"})
        EXPECT_EQ(storedName(shownName(typed)), storedName(typed));
}

} // namespace
