// The leaderboard text of a finished game and the stored form of a typed name.
#include "leaderboard/score_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LeaderboardText, PadsTheNameAndKeepsEveryPrintableByte) {
    const struct {
        std::string name;
        int level;
        std::string expected;
    } cases[] = {
        {"MARIO", 4, "MARIO" + std::string(7, ' ') + " Livello 4"},
        {"", 10, std::string(12, ' ') + " Livello 10"},
        {"ABCDEFGHIJKLMN", 1, "ABCDEFGHIJKLMN Livello 1"}, // longer names are not cut
        {"  ", 2, std::string(12, ' ') + " Livello 2"},
        // Code page 1252 letters and the bytes 0x80..0x9F stay as they are.
        {"\xC8\xE8\x80\x9F\xFF", 3, "\xC8\xE8\x80\x9F\xFF" + std::string(7, ' ') + " Livello 3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(leaderboardText(c.name, c.level), c.expected) << c.name;
}

TEST(LeaderboardText, ControlBytesBecomeQuestionMarks) {
    const std::string name{'A', '\n', 'B', '\0', 'C', '\r', '\x1F', '\x7F', ' ', '~'};
    EXPECT_EQ(leaderboardText(name, 5), "A?B?C??? ~" + std::string(2, ' ') + " Livello 5");
}

TEST(NameBytes, KeepsLatin1AndStoresEveryOtherCharacterAsAQuestionMark) {
    const struct {
        std::wstring typed;
        std::string stored;
    } cases[] = {
        {L"MARIO ROSSI", "MARIO ROSSI"},
        {L"\u00C0\u00C8\u00CC\u00D2\u00D9\u00C9\u00E0\u00FF\u00A0",
         "\xC0\xC8\xCC\xD2\xD9\xC9\xE0\xFF\xA0"},
        {L"\u0141UKASZ", "?UKASZ"},  // its low byte would read as 'A'
        {L"\u015A", "?"},            // ... as 'Z'
        {L"\u20AC", "?"},            // ... as U+00AC
        {L"A\u0080\u009FB", "A??B"}, // C1 control codes
        {L"A\nB\u007F", "A?B?"},     // C0 control codes and DEL
        {std::wstring{L'X', wchar_t(0xD83D), wchar_t(0xDE00), L'Y'}, "X?Y"}, // a pair is one
        {std::wstring{wchar_t(0xD83D), L'Y'}, "?Y"},                         // a lone half
    };
    for (const auto& c : cases)
        EXPECT_EQ(nameBytes(c.typed), c.stored);
}

} // namespace
