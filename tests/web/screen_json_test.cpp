// The screen description as the page gets it: well-formed JSON with every element under its
// member name, and every font reference one the page can find.
#include "web/screen_json.h"

#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "game/screen.h"

namespace {

// A small JSON reader that only checks the syntax; false at the first fault.
class JsonChecker {
  public:
    // s is a reference, so the text must outlive the checker. A temporary string made from a const
    // char* lasts only to the end of the full expression, which is why the tests build and use the
    // checker in one expression.
    explicit JsonChecker(const std::string& text) : s(text) {}
    // After one value only whitespace may follow. With "{} {}", at stops before the second object
    // and the comparison with size() fails.
    bool wholeValue() { return value() && (skip(), at == s.size()); }

  private:
    void skip() {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at])))
            ++at;
    }
    // Whitespace before every token is skipped here. The character is consumed only when it
    // matches, so a failed eat leaves at on the character that did not match.
    bool eat(char c) {
        skip();
        if (at < s.size() && s[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    // A raw byte below 0x20 is refused. A backslash skips the next character, so an escaped quote
    // does not end the string; what follows a backslash is not checked. A backslash at the very
    // end steps past the text, and the closing eat then fails.
    bool string() {
        if (!eat('"'))
            return false;
        while (at < s.size() && s[at] != '"') {
            if (static_cast<unsigned char>(s[at]) < 0x20)
                return false;
            at += s[at] == '\\' ? 2 : 1;
        }
        return eat('"');
    }
    // Reads a run of letters, digits and minus signs, and accepts only true, false, null or a run
    // of digits and minus signs. "tru" is refused. In "1.5" the run stops at '.', so the caller
    // fails at the next comma or closing check.
    bool literal() {
        skip();
        const std::size_t start = at;
        while (at < s.size() && (std::isalnum(static_cast<unsigned char>(s[at])) || s[at] == '-'))
            ++at;
        const std::string word = s.substr(start, at - start);
        return word == "true" || word == "false" || word == "null" ||
               (!word.empty() && word.find_first_not_of("-0123456789") == std::string::npos);
    }
    // An empty container is accepted right after the opening character. Otherwise members are
    // separated by commas. After a trailing comma the next member fails, as in {"a":1,} where
    // string() meets '}'.
    template <typename Member> bool list(char open, char close, Member member) {
        if (!eat(open))
            return false;
        if (eat(close))
            return true;
        do {
            if (!member())
                return false;
        } while (eat(','));
        return eat(close);
    }
    // The type is chosen by the first character that is not whitespace. Anything other than '{',
    // '[' or '"' is read as a literal, and empty input is false.
    bool value() {
        skip();
        if (at >= s.size())
            return false;
        if (s[at] == '{')
            return list('{', '}', [this] { return string() && eat(':') && value(); });
        if (s[at] == '[')
            return list('[', ']', [this] { return value(); });
        if (s[at] == '"')
            return string();
        return literal();
    }

    const std::string& s;
    std::size_t at = 0;
};

// The box's four members come without braces and without spaces, in the order x, y, width, height,
// so the expected parts can append their own members before the closing brace.
std::string boxJson(const Screen::Box& b) {
    return "\"x\":" + std::to_string(b.x) + ",\"y\":" + std::to_string(b.y) +
           ",\"width\":" + std::to_string(b.width) + ",\"height\":" + std::to_string(b.height);
}

// Each bad text breaks one rule: a trailing comma, a missing colon, an unclosed array, an unknown
// literal and a second top-level value.
TEST(ScreenJsonTest, IsOneWellFormedObject) {
    const std::string json = screenJson();
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(json.front(), '{');
    EXPECT_TRUE(JsonChecker(json).wholeValue()) << json;
    // The checker itself tells faults apart.
    for (const char* bad : {"{\"a\":1,}", "{\"a\" 1}", "[1,2", "{\"a\":tru}", "{} {}"})
        EXPECT_FALSE(JsonChecker(bad).wholeValue()) << bad;
}

// Each part is searched as an exact substring, so the member order within an object and the
// absence of whitespace both matter. Captions are put in as they are, so the expectations hold
// only while the captions need no JSON escaping.
TEST(ScreenJsonTest, HoldsEachElementUnderItsMemberName) {
    using namespace Screen;
    const std::string json = screenJson();
    const std::string parts[] = {
        "\"clientWidth\":" + std::to_string(clientWidth),
        "\"timerMs\":" + std::to_string(timerMs),
        "\"logoImage\":{" + boxJson(logoImage) + "}",
        "\"helpImage\":{" + boxJson(helpImage) + "}",
        "\"playButton\":{" + boxJson(playButton.box) + ",\"caption\":\"" + playButton.caption +
            "\",\"runningCaption\":\"" + playButton.runningCaption + "\"}",
        "\"closeButton\":{" + boxJson(closeButton.box) + ",\"caption\":\"" + closeButton.caption +
            "\"}",
        "\"marqueeCell\":{" + boxJson(marqueeCell.box) +
            ",\"font\":\"formFont\",\"align\":\"left\",\"border\":false}",
        "\"scoreCell\":{" + boxJson(scoreCell.box) +
            ",\"font\":\"statusFont\",\"align\":\"centre\",\"border\":true}",
        std::string("\"messageFont\":{\"face\":\"") + messageFont.face +
            "\",\"cellHeight\":" + std::to_string(messageFont.cellHeight) + ",\"bold\":true}",
        std::string("\"infiniteLivesItem\":\"") + infiniteLivesItem.caption + "\"",
        std::string("\"nameForm\":{\"caption\":\"") + nameForm.caption + "\",\"text\":\"" +
            nameForm.text + "\"}",
        "\"sounds\":{\"key\":" + std::to_string(SoundKey) + ",\"door\":" +
            std::to_string(SoundDoor) + ",\"caught\":" + std::to_string(SoundCaught) + "}",
        "\"formColour\":\"#c0c0c0\"",
        "\"inputMask\":{\"left\":" + std::to_string(MaskLeft) +
            ",\"right\":" + std::to_string(MaskRight) + ",\"up\":" + std::to_string(MaskUp) +
            ",\"down\":" + std::to_string(MaskDown) + ",\"fire\":" + std::to_string(MaskFire) + "}",
    };
    for (const std::string& part : parts)
        EXPECT_NE(json.find(part), std::string::npos) << part << " in " << json;
}

// A font the writer does not know would reach the page as an empty name.
TEST(ScreenJsonTest, EveryFontReferenceNamesAFont) {
    // An empty string after "font": is exactly what an unknown font would produce. The second
    // check ties controlFont to formFont by name.
    const std::string json = screenJson();
    EXPECT_EQ(json.find("\"font\":\"\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"controlFont\":\"formFont\""), std::string::npos) << json;
}

} // namespace
