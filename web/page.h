// The web page around the browser module as the front end sees it: where the game's events
// go, and where the input, the local time and the stored leaderboard come from.
#pragma once

#include <string>

#include "game/clock.h"

// One reading of a gamepad: the stick's axes in -1..1 and one bit per pressed button.
struct GamepadReading {
    bool connected = false;
    double x = 0;
    double y = 0;
    unsigned buttons = 0;
};

// What the page's storage gave for the leaderboard.
enum class StoredFile {
    None,      // nothing is stored: the first game in this browser
    Loaded,    // the stored file's bytes
    Unreadable // the browser refused to read its storage (blocked, switched off)
};

// Texts here are the program's 8-bit Latin-1 text; the JavaScript side converts them.
// page_js.cpp is the real page; tests use a fake one.
class Page {
  public:
    virtual ~Page() = default;

    // --- The display ----------------------------------------------------------------------
    virtual void cell(int index, int tile) = 0;
    virtual void scoreBoxes(const std::string& score, const std::string& level,
                            const std::string& lives) = 0;
    virtual void message(const std::string& text) = 0;
    virtual void marquee(const std::string& text) = 0;
    virtual void sound(int id) = 0;
    // The play button's caption, and what each command of the table may do now: one
    // character per row of Commands::table, '0' + (1 when it may be given) + (2 when its
    // control is checked).
    virtual void controls(const std::string& caption, const std::string& states) = 0;
    // Opens the name dialog for the game that has just ended.
    virtual void askName() = 0;

    // --- Input and time, read when the game asks ------------------------------------------
    // The held keys and the touch pad's held direction, as InputMask bits.
    virtual unsigned keys() = 0;
    virtual unsigned pad() = 0;
    virtual GamepadReading gamepad() = 0;
    virtual LocalTime localTime() = 0;

    // --- The leaderboard's storage ----------------------------------------------------------
    // The stored file's bytes, with Loaded; `bytes` is left alone otherwise.
    virtual StoredFile loadLeaderboard(std::string& bytes) = 0;
    // False when the browser refused to store it (storage full or switched off).
    virtual bool storeLeaderboard(const std::string& bytes) = 0;
    // The leaderboard's recordings, stored apart from it as one ASCII text (replay_store.h);
    // the same answers as for the leaderboard.
    virtual StoredFile loadReplays(std::string& text) = 0;
    virtual bool storeReplays(const std::string& text) = 0;
};
