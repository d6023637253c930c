// The real page: Module.page in the browser, reached through EM_JS, and the browser's
// local storage and clock.
#pragma once

#include "web/page.h"

// Holds no state: each override calls one EM_JS function of page_js.cpp, and Latin-1 texts are
// converted by utf8FromLatin1 on the way out. The leaderboard comes back through latin1FromUtf8,
// so a stored character above U+00FF reads as '?'. The replay text and the controls' states cross
// unconverted.
class JsPage : public Page {
  public:
    void cell(int index, int tile) override;
    void scoreBoxes(const std::string& score, const std::string& level,
                    const std::string& lives) override;
    void message(const std::string& text) override;
    void marquee(const std::string& text) override;
    void sound(int id) override;
    void controls(const std::string& caption, const std::string& states) override;
    void askName() override;
    unsigned keys() override;
    unsigned pad() override;
    GamepadReading gamepad() override;
    LocalTime localTime() override;
    StoredFile loadLeaderboard(std::string& bytes) override;
    bool storeLeaderboard(const std::string& bytes) override;
    StoredFile loadReplays(std::string& text) override;
    bool storeReplays(const std::string& text) override;
};
