// The player's commands: one table of everything a player can tell the game, with each
// command's caption, its name in words, the keys that give it in each edition, and where it
// stands (a button, a menu item, the playback controls, the touch pad, a leaderboard line).
//
// The window, the page and the runner all dispatch through it: the window from its menu
// items, buttons and keys, the page from its elements (data-command names the row) and keys,
// the runner from its command words. The session (session/game_session.h) says for every row
// whether it may be given now and whether it is checked, and carries out those that are its
// own; a front end carries out only what belongs to its devices (leaving, full screen, a file
// dialog, a link, a download, a dialog of its own). Adding a command is one row here, and one
// handler where a device is involved.
#pragma once

#include <cstdint>

#include "game/screen.h"

// What a command does. Several rows may do the same with another argument (the speeds, the
// two seeks).
enum class Command {
    Play,          // a new game, or the running one given up
    TogglePause,   // pauses the running game or the recording, or lets it go on
    Pause,         // only pauses (the Pause key, the touch pad's "Pausa")
    Resume,        // only lets a paused game or recording go on
    Joystick,      // "Abilita Joystick" on and off
    InfiniteLives, // "Vite infinite" on and off (locked while a game runs)
    WatchLine,     // watches the recording of a leaderboard line ("Rivedi")
    PlaybackPause, // pauses the recording or lets it go on
    PlaybackStep,  // pauses, then one tick on
    PlaybackRestart,
    PlaybackSeek,  // by the argument's ms of game time
    PlaybackSpeed, // the argument: game ticks per timer tick, in halves
    PlaybackFaster,
    PlaybackSlower,
    PlaybackStop,
    // The front end's own: the session only says whether they may be given.
    Info,       // the About box
    Exit,       // leaving (the window's close button too)
    Link,       // a web page opened elsewhere
    FullScreen, // the page's full screen
    BestGames,  // the page's list of the leaderboard's games
    OpenReplay, // a recording file chosen in a file dialog, then watched
    Download,   // the page's leaderboard file
};

// Where a command stands on the screen.
enum class Place {
    None,      // keys or words only
    Button,    // a button of the main screen (`button`)
    Menu,      // an item of the menu bar (`menuEntry`; its menu and order are Screen::menuBar's)
    Bar,       // the playback controls, in table order (`formBox`: its place in the window's form)
    BarSpeed,  // one of the speeds on the playback controls' speed row, in table order
    Pad,       // the page's touch pad
    LineEntry, // beside each leaderboard line that has a recording
    TopBar,    // the page's own bar, right of its menus
};

// When a key gives its command: always, or only while the recording stands still or plays.
enum class KeyWhen { Always, PlaybackPaused, PlaybackPlaying };

struct CommandRow {
    Command command;
    Place place;
    // The command's id in words: the page's data-command, the JSON's, the tests'.
    const char* id;
    // What the control shows, and its name in words (its tooltip, what a screen reader says).
    const char* caption;
    const char* name;
    std::int64_t argument;
    const Screen::MenuEntry* menuEntry; // Place::Menu
    const Screen::ButtonSpec* button;   // Place::Button
    const Screen::Box* formBox;         // Place::Bar
    const char* pageElement;            // the page's fixed element for it, if any
    int windowKeys[2];                  // Windows virtual-key codes; 0: none
    const char* pageKeys[2];            // KeyboardEvent code or key values; null: none
    KeyWhen keyWhen;
    bool keyRepeats;        // a held key gives it again and again
    const char* runnerWord; // the headless runner's word; null: none
};

namespace Commands {

// Windows virtual-key codes of the keys below.
inline constexpr int keyP = 'P';
inline constexpr int keySpace = 0x20;
inline constexpr int keyPause = 0x13;

// clang-format off
inline constexpr CommandRow table[] = {
    // --- The main screen's buttons and the pause ---------------------------------------------
    {Command::Play, Place::Button, "play", Screen::playButton.caption, Screen::playButton.caption,
     0, nullptr, &Screen::playButton, nullptr, "play-button",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "play"},
    {Command::Info, Place::Button, "info", Screen::infoButton.caption, Screen::infoButton.caption,
     0, nullptr, &Screen::infoButton, nullptr, "info-button",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    {Command::Exit, Place::Button, "close", Screen::closeButton.caption, Screen::closeButton.caption,
     0, nullptr, &Screen::closeButton, nullptr, nullptr,
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    {Command::TogglePause, Place::None, "togglePause", "P", "Pausa",
     0, nullptr, nullptr, nullptr, nullptr,
     {keyP, 0}, {"KeyP", nullptr}, KeyWhen::Always, false, "toggle"},
    {Command::Pause, Place::Pad, "pause", Screen::playbackPause.caption, Screen::playbackPause.name,
     0, nullptr, nullptr, nullptr, "pad-pause",
     {keyPause, 0}, {"Pause", nullptr}, KeyWhen::Always, false, "pause"},
    {Command::Resume, Place::Pad, "resume", Screen::playbackGo.caption, Screen::playbackGo.name,
     0, nullptr, nullptr, nullptr, "pad-resume",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "resume"},
    // --- The menu bar, in its order ----------------------------------------------------------
    {Command::Exit, Place::Menu, "exit", Screen::exitItem.caption, Screen::exitItem.caption,
     0, &Screen::exitItem, nullptr, nullptr, nullptr,
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    {Command::Joystick, Place::Menu, "joystick", Screen::joystickItem.caption, Screen::joystickItem.caption,
     0, &Screen::joystickItem, nullptr, nullptr, "item-joystick",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "joystick"},
    {Command::InfiniteLives, Place::Menu, "infiniteLives", Screen::infiniteLivesItem.caption,
     Screen::infiniteLivesItem.caption, 0, &Screen::infiniteLivesItem, nullptr, nullptr, "item-infinite",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "infinite"},
    {Command::FullScreen, Place::Menu, "fullScreen", Screen::fullScreenItem.caption,
     Screen::fullScreenItem.caption, 0, &Screen::fullScreenItem, nullptr, nullptr, "item-fullscreen",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    {Command::Link, Place::Menu, "guide", Screen::guideItem.caption, Screen::guideItem.caption,
     0, &Screen::guideItem, nullptr, nullptr, "item-guide",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    {Command::Link, Place::Menu, "home", Screen::homeItem.caption, Screen::homeItem.caption,
     0, &Screen::homeItem, nullptr, nullptr, "item-home",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    {Command::WatchLine, Place::LineEntry, "watchLine", Screen::leaderboardLinesItem.caption,
     Screen::leaderboardLinesItem.caption, 0, &Screen::leaderboardLinesItem, nullptr, nullptr, nullptr,
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    {Command::BestGames, Place::Menu, "bestGames", Screen::bestGamesItem.caption,
     Screen::bestGamesItem.caption, 0, &Screen::bestGamesItem, nullptr, nullptr, "item-replays",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    {Command::OpenReplay, Place::Menu, "openReplay", Screen::openReplayItem.caption,
     Screen::openReplayItem.caption, 0, &Screen::openReplayItem, nullptr, nullptr, "item-open-replay",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    {Command::Download, Place::TopBar, "download", "Classifica.txt", "Scarica la classifica",
     0, nullptr, nullptr, nullptr, "download",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, nullptr},
    // --- The playback controls, in their order ----------------------------------------------
    {Command::PlaybackPause, Place::Bar, "playbackPause", Screen::playbackPause.caption,
     Screen::playbackPause.name, 0, nullptr, nullptr, &Screen::playbackForm::pause, nullptr,
     {keySpace, 0}, {" ", nullptr}, KeyWhen::Always, false, "playpause"},
    {Command::PlaybackStep, Place::Bar, "playbackStep", Screen::playbackStep.caption,
     Screen::playbackStep.name, 0, nullptr, nullptr, &Screen::playbackForm::step, nullptr,
     {0, 0}, {"ArrowRight", nullptr}, KeyWhen::PlaybackPaused, true, "step"},
    {Command::PlaybackRestart, Place::Bar, "playbackRestart", Screen::playbackRestart.caption,
     Screen::playbackRestart.name, 0, nullptr, nullptr, &Screen::playbackForm::restart, nullptr,
     {0, 0}, {"Home", nullptr}, KeyWhen::Always, false, "restart"},
    {Command::PlaybackSeek, Place::Bar, "playbackBack", Screen::playbackBack.caption,
     Screen::playbackBack.name, -Screen::playbackSeekMs, nullptr, nullptr, &Screen::playbackForm::back, nullptr,
     {0, 0}, {"ArrowLeft", nullptr}, KeyWhen::Always, true, "back"},
    {Command::PlaybackSeek, Place::Bar, "playbackForward", Screen::playbackForward.caption,
     Screen::playbackForward.name, Screen::playbackSeekMs, nullptr, nullptr, &Screen::playbackForm::forward, nullptr,
     {0, 0}, {"ArrowRight", nullptr}, KeyWhen::PlaybackPlaying, true, "forward"},
    {Command::PlaybackSpeed, Place::BarSpeed, "speed-0", Screen::playbackHalfSpeed.caption,
     Screen::playbackHalfSpeed.name, 1, nullptr, nullptr, nullptr, nullptr,
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "speed"},
    {Command::PlaybackSpeed, Place::BarSpeed, "speed-1", Screen::playbackSpeed1x.caption,
     Screen::playbackSpeed1x.name, 2, nullptr, nullptr, nullptr, nullptr,
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "speed"},
    {Command::PlaybackSpeed, Place::BarSpeed, "speed-2", Screen::playbackSpeed2x.caption,
     Screen::playbackSpeed2x.name, 4, nullptr, nullptr, nullptr, nullptr,
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "speed"},
    {Command::PlaybackSpeed, Place::BarSpeed, "speed-3", Screen::playbackSpeed4x.caption,
     Screen::playbackSpeed4x.name, 8, nullptr, nullptr, nullptr, nullptr,
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "speed"},
    {Command::PlaybackSpeed, Place::BarSpeed, "speed-4", Screen::playbackSpeed8x.caption,
     Screen::playbackSpeed8x.name, 16, nullptr, nullptr, nullptr, nullptr,
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "speed"},
    {Command::PlaybackFaster, Place::None, "playbackFaster", "+", "Pi\xF9 veloce",
     0, nullptr, nullptr, nullptr, nullptr,
     {0, 0}, {"+", nullptr}, KeyWhen::Always, true, nullptr},
    {Command::PlaybackSlower, Place::None, "playbackSlower", "-", "Pi\xF9 lento",
     0, nullptr, nullptr, nullptr, nullptr,
     {0, 0}, {"-", nullptr}, KeyWhen::Always, true, nullptr},
    {Command::PlaybackStop, Place::Bar, "playbackStop", Screen::playbackStop.caption,
     Screen::playbackStop.name, 0, nullptr, nullptr, &Screen::playbackForm::stop, "playback-stop",
     {0, 0}, {nullptr, nullptr}, KeyWhen::Always, false, "stop"},
};
// clang-format on

inline constexpr int count = sizeof table / sizeof table[0];

// The speeds are the PlaybackSpeed rows, slowest first.
constexpr int speedCount() {
    int speeds = 0;
    for (const CommandRow& row : table)
        speeds += row.command == Command::PlaybackSpeed ? 1 : 0;
    return speeds;
}
constexpr const CommandRow& speed(int index) {
    for (const CommandRow& row : table)
        if (row.command == Command::PlaybackSpeed && index-- == 0)
            return row;
    return table[0]; // never reached for an index below speedCount()
}

// The first row that does `command` (the only one, but for the speeds and the seeks).
constexpr const CommandRow& row(Command command) {
    for (const CommandRow& row : table)
        if (row.command == command)
            return row;
    return table[0];
}

// A row's index in the table.
inline int indexOf(const CommandRow& row) {
    return static_cast<int>(&row - table);
}

// The row with that id; null when there is none.
const CommandRow* byId(const char* id);

// Whether the command is the session's to carry out (else its front end's device does it).
constexpr bool isSessions(Command command) {
    return command < Command::Info;
}

} // namespace Commands

// 1/2x is the slowest speed, 1x the game's own; what a recording starts at.
inline constexpr int playbackSpeedCount = Commands::speedCount();
inline constexpr int playbackNormalSpeed = 1;
