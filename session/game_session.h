// GameSession: the one driver between the rules and every front end (window, page, runner).
//
// Contract.
// - A session owns the Game, its recorder, the end of each game on the leaderboard, the
//   ended games waiting for their players' names (several may wait), the last name given,
//   and the two options with their lock while a game runs.
// - The front end provides a Clock, an InputSource and a SessionView that outlive the
//   session. It calls: start() once after building its elements; tick() from its 30 ms
//   timer; give() for every command of game/commands.h the player gives (a button, a menu
//   item, a key: keyCommand() finds the command a key gives now); pause() when the game or
//   the recording leaves the player's sight; nameGiven() / nameRefused() when a name form
//   closes. It greys, hides or ignores its controls only as commandState() says, and reads
//   what it shows through shownGame() (read-only), state(), playCaption() and playback().
// - The session calls back only the view: the game's texts, sounds and cells,
//   sessionChanged() whenever what commandState() answers may have changed, and
//   nameWanted() when an ended game counts.
// - A front end never calls the rules, the recorder or the end of a game itself: what a
//   session does happens once, here, for every front end alike.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/board.h"
#include "game/clock.h"
#include "game/commands.h"
#include "game/display.h"
#include "game/game.h"
#include "game/input.h"
#include "game/recorder.h"
#include "leaderboard/game_end.h"
#include "leaderboard/recording_counts.h"
#include "session/recording_player.h"

// Where a session stands, as the front ends ask: the play button, the option lock and
// whether a page may reload lose nothing of a game.
enum class SessionState {
    Idle,         // no game runs and no ended game waits for its name
    Running,      // a game runs
    NameExpected, // no game runs; an ended game waits for its player's name
    Watching,     // a recording plays on the screen (whether a name waits or not)
};

// What happened to the game, for what a front end does besides showing the controls (every
// event may change what commandState() answers). PlaybackMoved: the recording being watched
// moved, paused, went on, changed speed or reached its end (playback() tells where it
// stands); WatchStopped: the session's own screen is back; OptionChanged: an option was
// switched.
enum class SessionEvent {
    Started,
    Abandoned,
    Ended,
    Paused,
    Resumed,
    WatchStarted,
    PlaybackMoved,
    WatchStopped,
    OptionChanged,
};

// What a front end may do with a command now: give it (else it greys, hides or ignores its
// control), and whether its control shows as checked (an option on, the chosen speed, a
// pause).
struct CommandState {
    bool enabled = false;
    bool checked = false;
};

// A leaderboard line and the path of its game's recording (empty: it has none).
struct LineRecording {
    ScoreEntry line;
    std::string file;
};

// An ended game waiting for its name; handed to the front end with nameWanted and back with
// nameGiven or nameRefused.
using NameTicket = std::uint64_t;

// What the session asks of a front end: the display it already has, and the two things only
// the session knows (the controls changed; a name is wanted).
class SessionView : public DisplayTexts {
  public:
    // A game started, was given up, ended, paused or went on: the play button's caption
    // (playCaption()), whether "&Vite infinite" may change (infiniteLivesChangeable()) and
    // paused() are new. After Ended, "Fine gioco!" is on the message line; while paused,
    // "Pausa".
    virtual void sessionChanged(SessionEvent event) = 0;
    // The game that has just ended goes on the leaderboard once its player's name is known:
    // ask for it, and hand the ticket back with nameGiven or nameRefused. Comes right after
    // sessionChanged(Ended).
    virtual void nameWanted(NameTicket ticket) = 0;
};

class GameSession : private GameDisplay {
  public:
    // The leaderboard's folder is named after leaderboardName; `storage`, when given, is the
    // leaderboard's second home (the browser's).
    GameSession(Clock& clock, InputSource& input, SessionView& view, std::string leaderboardName,
                LeaderboardStorage* storage = nullptr);
    ~GameSession() override;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // --- What a front end calls -----------------------------------------------------------
    // Once its elements exist: the score boxes, the marquee's lines and the idle picture.
    void start();

    // --- Commands -------------------------------------------------------------------------
    // Whether `row` may be given now, and whether its control is checked. A device's command
    // (leaving, a link, a file dialog...) is answered too; the front end carries it out.
    CommandState commandState(const CommandRow& row) const;
    // Gives the command of `row`; `line` is the leaderboard line of WatchLine. False, changing
    // nothing, when it may not be given now, or when it is a device's (the front end's own).
    bool give(const CommandRow& row, int line = -1);
    // Why the last command given was refused, in the player's words (a recording that cannot
    // be watched); empty when it was not, or when nothing needs saying.
    const std::string& refusal() const { return lastRefusal; }
    // The command a key gives now in `edition` (a Windows virtual-key code, or the page's
    // KeyboardEvent code and key), enabled and its KeyWhen met; null when none. A repeated key
    // gives only commands whose key repeats.
    const CommandRow* windowKeyCommand(int virtualKey, bool repeated = false) const;
    const CommandRow* pageKeyCommand(const std::string& code, const std::string& key,
                                     bool repeated = false) const;
    // The play button: a new game, or the running one given up (and not kept).
    void play();
    // The game timer's tick. A tick nested in another returns at once.
    void tick();
    // False, changing nothing, while the option is locked (a game runs).
    bool setInfiniteLives(bool on);
    void setJoystick(bool on);
    // The name form of `ticket` closed with a name (as storedName keeps it): the game is
    // recorded under it, and it is the last name given from now on.
    void nameGiven(NameTicket ticket, const std::string& name);
    // The name form of `ticket` closed without a name: the game is recorded under the last
    // name given (none yet: an empty one).
    void nameRefused(NameTicket ticket);

    // Pauses the running game: no time passes for its rules until it goes on, and the
    // message line reads "Pausa"; or pauses the recording being watched. False when there is
    // nothing to pause. A front end calls it when the game leaves the player's sight.
    bool pause();
    // The paused game goes on exactly as if no time had passed, with the message line as it
    // was; or the paused recording plays on. False when nothing is paused.
    bool resume();
    // Pauses, or lets go on, the running game or the recording being watched.
    void togglePause();

    // The running game's recording so far, as a recording file (without a name): what a
    // front end keeps so that the game can be taken up again after the program was gone.
    // Empty when no game runs.
    std::string gameInProgress() const;
    // Takes up a game kept with gameInProgress: replays it to where it was and goes on with
    // it, paused, its recording going on too. Empty when it did; else why not (a damaged
    // file, another version, a game that does not replay to a running one), and nothing
    // changed. Refused while a game runs.
    std::string takeUpGame(const std::string& bytes);

    // --- Watching a recording ---------------------------------------------------------------
    // Plays a recording file on the session's screen in place of its own game, from the
    // game just begun; the play button and the game keys wait meanwhile. Empty when it plays;
    // else why not, in the player's words (a game runs, a damaged file, another version, a
    // file too large), and nothing changed. A recording being watched gives way to it.
    std::string watch(const std::string& bytes);
    // As watch, but a running game waits beside the recording instead of refusing it: it is
    // paused, stays as it was (gameInProgress still gives it), and is back, still paused,
    // once the watching stops.
    std::string watchBesideGame(const std::string& bytes);
    // Why a recording file of `size` bytes cannot be watched, known before any of it is read
    // (a game runs, a file too large), as watch() would say it; empty when its bytes may go to
    // watch(). A reader asks first, so a huge file is never held in memory.
    std::string whyNotWatchableOfSize(std::uint64_t size) const;
    // The session's own screen back as it was: the field, the boxes, the message line and the
    // marquee.
    void stopWatching();
    bool watching() const { return player != nullptr; }
    // The controls; each does nothing while no recording is watched.
    void togglePlaybackPause();
    void setPlaybackPaused(bool on);
    void stepPlayback();                // pauses, then one tick forward
    void restartPlayback();             // back to the game just begun
    void seekPlayback(std::int64_t ms); // by ms of game time, back or forward
    void seekPlaybackTo(std::int64_t ms);
    void setPlaybackSpeed(int index); // an index of the speeds (Commands::speed)
    // Where the recording stands; null while none is watched.
    const PlaybackStatus* playback() const { return player ? &player->status() : nullptr; }
    // Whether the game would have counted the watched recording, in the player's words (as
    // `verify` judges it; a long one is judged over the first ticks); empty while none is
    // watched.
    std::string playbackVerdict() const;
    // The game the screen shows: the watched one, else the session's own.
    const Game& shownGame() const { return player ? player->game() : rules; }

    // Every cell store of the field goes to `view` too (null: none); the whole field as the
    // screen shows it is sent at once.
    void attachBoardView(BoardView* boardView);
    // The score boxes written again (after something else was shown in their place).
    void refreshHud();
    // The idle picture on the field, the message line cleared.
    void showIdlePicture();

    // --- What a front end reads -----------------------------------------------------------
    SessionState state() const;
    // The running game is paused (its state stays Running).
    bool paused() const { return clock.stopped(); }
    const Game& game() const { return rules; }
    // The play button's caption: "GIOCA", or "ABBANDONA" while a game runs.
    const std::string& playCaption() const;
    bool infiniteLivesChangeable() const;
    // The last name given; empty until the first.
    const std::string& lastName() const { return givenName; }
    // The tickets of the ended games waiting for their names, oldest first.
    std::vector<NameTicket> waitingNames() const;
    // The leaderboard's lines in file order; none when it cannot be read.
    std::vector<ScoreEntry> leaderboardLines();
    // The lines, each with its game's recording when the folder beside the file keeps one.
    std::vector<LineRecording> lineRecordings();
    // Watches the recording of line `index` (as lineRecordings() lists them): empty when it
    // plays, else why not in the player's words.
    std::string watchLine(int index);
    // Watches the recording file at `path`, refused by its size before it is read: empty when
    // it plays, else why not in the player's words (a file that cannot be read too).
    std::string watchFile(const std::string& path);
    // The recording of a waiting game, finished with `name` as its line would be added:
    // false when that game has none (not recorded, or the ticket is unknown).
    bool finishedRecording(NameTicket ticket, const std::string& name,
                           FinishedRecording& out) const;

    // Tests set up positions through this; no front end calls it.
    Game& gameUnderTest() { return rules; }
    // The version written into recordings (tests write others).
    void setRecordedVersion(const std::string& version) { recorder.gameVersion = version; }

  private:
    struct WaitingGame {
        NameTicket ticket = 0;
        EndedGame result;
    };

    // --- GameDisplay: the rules' calls, passed on or acted upon --------------------------
    void showScoreBoxes(const std::string& score, const std::string& level,
                        const std::string& lives) override;
    void showMessage(const std::string& text) override;
    void showMarquee(const std::string& text) override;
    void playSound(int resourceId) override;
    void gameStarted() override;
    void gameAbandoned() override;
    void gameOver() override;

    // Plays a readable recording of this version in place of the session's game.
    std::string startWatching(const std::string& bytes);
    // The playback moved (or not): the view is told.
    void playbackMoved();
    // Every cell of the shown field to the board view.
    void sendField();
    // Whether a key of `row` gives it now: its KeyWhen met, enabled, and not a repeat unless
    // its key repeats.
    bool keyGives(const CommandRow& row, bool repeated) const;

    // Takes the waiting game of `ticket` out of the list; none when it is not there.
    std::optional<EndedGame> takeWaiting(NameTicket ticket);

    SessionView& view;
    PausableClock clock;   // the front end's clock, stopped while a game is paused
    GameRecorder recorder; // every game, read through it from "GIOCA" to the end
    Game rules;
    GameEnd gameEnd;
    std::vector<WaitingGame> waiting;
    NameTicket nextTicket = 1;
    std::string givenName;
    BoardView* boardView = nullptr;
    bool ticking = false;
    std::string shownMessage;                // what the rules put on the message line last
    std::string shownMarquee;                // and on the marquee
    std::unique_ptr<RecordingPlayer> player; // the recording being watched, if any
    std::string lastRefusal;
    std::unique_ptr<CountJudge> judge; // and the game's verdict on it
    // The game that ended in this tick is recorded whole only once the tick has returned.
    std::optional<NameTicket> awaitsRecording;
};
