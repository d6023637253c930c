// The headless runner: the game driven by text commands on a clock of its own.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "game/clock.h"
#include "game/game.h"
#include "game/input.h"
#include "game/recording_display.h"
#include "session/game_session.h"
#include "tools/sim/replay_commands.h"

// What the session shows, kept as text; the runner has no name form, so ended games wait.
class TextView : public SessionView {
  public:
    void showScoreBoxes(const std::string& s, const std::string& l, const std::string& v) override {
        shown.showScoreBoxes(s, l, v);
    }
    void showMessage(const std::string& text) override { shown.showMessage(text); }
    void showMarquee(const std::string& text) override { shown.showMarquee(text); }
    void playSound(int resourceId) override { shown.playSound(resourceId); }
    void sessionChanged(SessionEvent) override {}
    void nameWanted(NameTicket) override {}

    RecordingDisplay shown;
};

// Plays the part of the main form: a front end of the game session that holds the input
// code the "keys" give, keeps what the session shows as text, and moves its clock only when
// told to.
//
// Commands, one per line (blank lines and lines starting with '#' are ignored):
//   play                     the play button: a new game, or abandoning the running one
//   infinite on|off          the "&Vite infinite" option (refused while a game runs)
//   joystick on|off          the "&Abilita Joystick" option
//   pause | resume           the pause key: the running game stands still, then goes on
//   toggle                   P: pauses the game or the recording, or lets it go on
//   leave                    the window leaves the front (the page is hidden): a running game
//                            or a recording pauses
//   hold left|right|up|down|fire|none   the input code every later poll returns
//   tick [N]                 N ticks (default 1), each 30 ms after the previous one
//   advance MS               moves the clock by MS milliseconds (may be negative), no tick
//   clock YYYY-MM-DD HH:MM:SS.mmm        sets the local clock
//   state | board | hud | sounds         print what the game holds or shows
//   autoplay                 plays a game to its end, then prints the state
//   savereplay DIR NAME      saves the recording of the game that ended last, finished with
//                            NAME, in DIR under its leaderboard line's file name; prints the
//                            line and the file name
// Watching a recording (state, board and hud then show the watched game; tick plays it at
// its speed; pause and resume pause it and let it go on):
//   watch FILE               plays the recording file in place of the game (refused while a
//                            game runs, or for a file the game would refuse, with its reason)
//   playpause                Space, or "Pausa"/"Continua": pauses the recording or lets it go on
//   step [N]                 pauses, then N ticks forward (default 1)
//   back | forward           "-10 s" and "+10 s"
//   seek MS | seek +MS | seek -MS        to MS of game time, or that far from here
//   speed 1/2x|1x|2x|4x|8x   game ticks per tick: half of one, one, two, four, eight (the
//                            speeds of game/commands.h)
//   restart | stop           back to the game just begun; the game's own screen back
//   playback                 prints tick=N/LAST time=mm:ss / mm:ss speed=S paused=0|1 ended=0|1
// Errors go to `err` as "error: " and a short reason; the run goes on.
class SimRunner {
  public:
    // Starts as the main form does: the field with the idle picture, the score boxes
    // written, the marquee lines loaded from the leaderboard named leaderboardName; no tick
    // has run yet.
    explicit SimRunner(const std::string& leaderboardName);

    void execute(const std::string& line, std::ostream& out, std::ostream& err);
    void run(std::istream& in, std::ostream& out, std::ostream& err);

  private:
    void printState(std::ostream& out) const;
    void printBoard(std::ostream& out) const;
    void printHud(std::ostream& out) const;
    void printSounds(std::ostream& out);
    void printPlayback(std::ostream& out) const;
    // A player's command given by its word (game/commands.h): true when the line was one
    // (carried out, or its error written to `err`).
    bool giveCommand(const std::vector<std::string>& args, std::ostream& err);
    // "watch FILE".
    void watch(const std::string& path, std::ostream& err);

    // "savereplay DIR NAME", as its words.
    void saveReplay(const std::vector<std::string>& args, CommandStreams io);

    ManualClock clock;
    HeldInput input;
    TextView display;
    GameSession session;
};

// The state line the "state" command prints, without its line end.
std::string stateText(const Game& game);
// The field as the "board" command prints it: fifteen lines of tile codes, each ended.
std::string boardText(const Board& board);
