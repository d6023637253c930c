// GameSession: starting, ticking, giving up and ending games, and their names, for every
// front end.
#include "session/game_session.h"

#include <algorithm>
#include <utility>

#include "game/recording.h"
#include "game/replay.h"
#include "game/screen.h"
#include "game/texts.h"
#include "leaderboard/replay_folder.h"
#include "util/files.h"

namespace {

// How much of a watched recording is judged at its start (most whole games: the ten-level one
// is about 6,100 calls), and then with each timer tick (a few milliseconds).
constexpr std::int64_t JudgedCallsAtStart = 20000;
// With these two numbers, a recording of 26,000 calls is judged 20,000 calls at its start and then
// over three more ticks (2,000 each).
constexpr std::int64_t JudgedCallsPerTick = 2000;

} // namespace

// Members are built in their declaration order: `recorder` takes the member PausableClock
// (`this->clock`, not the parameter), `rules` reads time and input through the recorder, and
// `gameEnd` needs the built `rules`. Reordering the fields in the header would hand over unbuilt
// objects.
GameSession::GameSession(Clock& clock, InputSource& input, SessionView& view,
                         std::string leaderboardName, LeaderboardStorage* storage)
    : view(view), clock(clock), recorder(this->clock, input),
      rules(recorder.clock(), recorder.input(), *this),
      gameEnd(rules, *this, std::move(leaderboardName), storage) {}

// The board keeps the BoardView pointer given by attachBoardView; it is cleared so the board no
// longer points at the front end's view once the session ends.
GameSession::~GameSession() {
    rules.board.attachView(nullptr);
}

// The leaderboard is reloaded between the score boxes and the idle picture.
void GameSession::start() {
    rules.refreshHud();
    gameEnd.reloadRanking();
    rules.showIdlePicture();
}

// catchUp runs before either branch, so a clock left behind by a pause reads real time again for
// the new game or for the abandon.
void GameSession::play() {
    if (watching())
        return; // the play button waits until the recording is closed
    // A pause ends with its game; the next game reads the real time again.
    clock.catchUp();
    if (rules.running)
        rules.abandonGame(); // gameAbandoned drops its recording
    else
        recorder.newGame(rules);
}

// While a recording is watched, only the player and its judge advance; the session's own game gets
// no ticks, so a game waiting beside stays frozen.
void GameSession::tick() {
    if (player) {
        const bool moved = player->timerTick();
        const bool judged = judge->judge(JudgedCallsPerTick);
        if (moved || judged)
            playbackMoved();
        return;
    }
    // A paused game gets no ticks, because its clock is stopped.
    if (paused())
        return;
    // `ticking` is true only while recorder.tick runs.
    if (ticking) {
        recorder.tick(rules); // the rules return from a nested tick at once
        return;
    }
    ticking = true;
    recorder.tick(rules);
    ticking = false;
    // awaitsRecording is set by gameOver when a game ended inside this tick; the recording is
    // attached only now that the recorder's tick has returned.
    if (!awaitsRecording)
        return;
    // The ticket is copied before the reset. If the name was already given during the tick,
    // takeWaiting has removed the game, the loop finds nothing, and the game stays without a
    // recording.
    const NameTicket ticket = *awaitsRecording;
    awaitsRecording.reset();
    for (WaitingGame& w : waiting)
        if (w.ticket == ticket)
            attachRecording(recorder, w.result);
}

// A refused change leaves the option as it was and tells the caller.
bool GameSession::setInfiniteLives(bool on) {
    if (!infiniteLivesChangeable())
        return false;
    rules.infiniteLives = on;
    return true;
}

void GameSession::setJoystick(bool on) {
    rules.joystickEnabled = on;
}

// Tickets come from an increasing counter, so at most one waiting game matches.
std::optional<EndedGame> GameSession::takeWaiting(NameTicket ticket) {
    const auto found = std::find_if(waiting.begin(), waiting.end(),
                                    [ticket](const WaitingGame& w) { return w.ticket == ticket; });
    if (found == waiting.end())
        return std::nullopt;
    EndedGame result = std::move(found->result);
    waiting.erase(found);
    if (awaitsRecording == ticket)
        awaitsRecording.reset(); // named inside its own tick: it is kept without a recording
    return result;
}

// The name becomes the last name given even when the ticket is no longer waiting.
void GameSession::nameGiven(NameTicket ticket, const std::string& name) {
    givenName = name;
    if (const std::optional<EndedGame> result = takeWaiting(ticket))
        gameEnd.record(*result, name);
}

// With no name given before, givenName is empty and the game is recorded under an empty name.
void GameSession::nameRefused(NameTicket ticket) {
    if (const std::optional<EndedGame> result = takeWaiting(ticket))
        gameEnd.record(*result, givenName);
}

// While watching, only the recording pauses and the session's clock is not touched. Otherwise the
// clock stops and the message line reads Paused, while shownMessage keeps the rules' message for
// resume.
bool GameSession::pause() {
    if (player) {
        if (player->status().paused)
            return false;
        setPlaybackPaused(true);
        return true;
    }
    if (!rules.running || paused())
        return false;
    clock.stop();
    view.showMessage(MessagePaused);
    view.sessionChanged(SessionEvent::Paused);
    return true;
}

// The rules' last message comes back from shownMessage. showMessage kept it up to date, and no
// rules tick ran while the clock was stopped.
bool GameSession::resume() {
    if (player) {
        if (!player->status().paused)
            return false;
        setPlaybackPaused(false);
        return true;
    }
    if (!paused())
        return false;
    clock.go();
    view.showMessage(shownMessage);
    view.sessionChanged(SessionEvent::Resumed);
    return true;
}

// resume is tried first. When nothing is paused it returns false and pause runs; when nothing runs
// either, both refuse and nothing changes.
void GameSession::togglePause() {
    if (player) {
        togglePlaybackPause();
        return;
    }
    if (!resume())
        pause();
}

// boardView is kept in every case, so stopWatching can reattach it to the session's board later.
void GameSession::attachBoardView(BoardView* newView) {
    boardView = newView;
    if (player)
        player->attachBoardView(boardView); // the session's field shows again when it stops
    else
        rules.board.attachView(boardView);
    sendField(); // a new view knows nothing of the field yet
}

// The CellCount cells of the shown game are sent: the recording's while one is watched, else the
// session's.
void GameSession::sendField() {
    if (boardView == nullptr)
        return;
    const Board& shown = shownGame().board;
    for (int index = 0; index < CellCount; ++index)
        boardView->tileStored(index, shown.tileAt(index));
}

// This is empty when no game runs or when the recorder has nothing to give.
std::string GameSession::gameInProgress() const {
    Recording soFar;
    if (!rules.running || !recorder.recordingSoFar(soFar))
        return std::string();
    return encodeRecording(soFar.header, soFar.records);
}

namespace {

// Keeps only what the replayed game left on the message line.
class LastMessage : public NullDisplay {
  public:
    void showMessage(const std::string& text) override { message = text; }
    std::string message;
};

} // namespace

// The file is checked, then replayed in full against a LastMessage display. It is adopted only if
// the replay reproduces a still-running game; any refusal returns before `rules` is touched.
std::string GameSession::takeUpGame(const std::string& bytes) {
    if (rules.running || watching())
        return "Partita in corso";
    Recording rec;
    const std::string why = whyNotWatchable(bytes, recorder.gameVersion, rec);
    if (!why.empty())
        return why;
    LastMessage shown;
    Replay replay(rec, shown, Replay::Ending::StillRunning);
    replay.playToEnd();
    if (!replay.reproduced())
        return "Partita interrotta non recuperabile: " + replay.difference();

    // The replayed game takes the place of this one, on this session's clock and display.
    const std::vector<std::string> ranking = rules.rankingLines;
    rules = replay.game();
    // The replayed game was connected to the replay's clock, input and the local `shown`, which
    // dies at return. It is rewired to the recorder and this session.
    rules.connect(recorder.clock(), recorder.input(), *this);
    rules.rankingLines = ranking;
    rules.board.attachView(boardView);
    sendField();
    recorder.continueRecording(rec, replay.lastReadingMs());
    // The clock stands at the replay's last reading, converted to ticks. For example, 90,000 ms
    // stands at 90,000 × TicksPerMs, so the game's next reading follows on from the recording.
    clock.standAt(replay.lastReadingMs() * TicksPerMs);
    // Kept so that resume puts back what the replayed game last showed, not Paused.
    shownMessage = shown.message;
    rules.refreshHud();
    view.showMessage(MessagePaused);
    view.sessionChanged(SessionEvent::Paused);
    return std::string();
}

std::string GameSession::whyNotWatchableOfSize(std::uint64_t size) const {
    if (rules.running)
        return "Partita in corso";
    // Equal to MaxRecordingBytes is still accepted; only a larger file is refused.
    return size > MaxRecordingBytes ? TooLargeToWatch : std::string();
}

std::string GameSession::watch(const std::string& bytes) {
    if (rules.running)
        return "Partita in corso";
    return startWatching(bytes);
}

// The bytes are checked before pausing, so a bad file leaves the running game as it was;
// startWatching then checks them again.
std::string GameSession::watchBesideGame(const std::string& bytes) {
    if (!rules.running)
        return startWatching(bytes);
    Recording rec;
    const std::string why = whyNotWatchable(bytes, recorder.gameVersion, rec);
    if (!why.empty())
        return why;
    // The return value is ignored: a game that is already paused simply stays paused.
    pause(); // no time passes for it meanwhile
    return startWatching(bytes);
}

std::string GameSession::startWatching(const std::string& bytes) {
    Recording rec;
    const std::string why = whyNotWatchable(bytes, recorder.gameVersion, rec);
    if (!why.empty())
        return why;
    // The verdict `verify` would give: the whole game played once more, on the quiet; most
    // games at once, a long one over the next ticks.
    judge = std::make_unique<CountJudge>(rec);
    judge->judge(JudgedCallsAtStart);
    rules.board.attachView(nullptr); // the field shows the recording's game from now on
    // Any previous player is destroyed before the new one is built with the board view.
    player.reset();
    player = std::make_unique<RecordingPlayer>(std::move(rec), view, boardView);
    view.sessionChanged(SessionEvent::WatchStarted);
    return std::string();
}

std::string GameSession::playbackVerdict() const {
    if (!player)
        return std::string();
    // Until the judge is done, the text is the pending one; after that it is the verdict for the
    // judge's fault.
    return judge->done() ? countVerdictText(judge->fault()) : std::string(CountVerdictPending);
}

void GameSession::stopWatching() {
    if (!player)
        return;
    // Player and judge go first; only then does the session's board take the view back and resend
    // every cell.
    player.reset();
    judge.reset();
    rules.board.attachView(boardView);
    sendField();
    rules.refreshHud();
    // A game that waited beside the recording is still paused, so Paused is shown rather than the
    // rules' last message.
    view.showMessage(paused() ? std::string(MessagePaused) : shownMessage);
    view.showMarquee(shownMarquee);
    view.sessionChanged(SessionEvent::WatchStopped);
}

void GameSession::playbackMoved() {
    view.sessionChanged(SessionEvent::PlaybackMoved);
}

void GameSession::togglePlaybackPause() {
    if (player)
        setPlaybackPaused(!player->status().paused);
}

void GameSession::setPlaybackPaused(bool on) {
    if (!player)
        return;
    player->setPaused(on);
    playbackMoved();
}

void GameSession::stepPlayback() {
    if (!player)
        return;
    // As a video player's frame step: the picture stands still from the step on.
    player->setPaused(true);
    player->step();
    playbackMoved();
}

void GameSession::restartPlayback() {
    if (!player)
        return;
    player->seekToTick(0);
    playbackMoved();
}

void GameSession::seekPlayback(std::int64_t ms) {
    if (!player)
        return;
    player->seekBy(ms);
    playbackMoved();
}

void GameSession::seekPlaybackTo(std::int64_t ms) {
    if (!player)
        return;
    // The absolute target is turned into a relative seek. At 12,000 ms, a seek to 5,000 calls
    // seekBy(-7,000).
    player->seekBy(ms - player->status().positionMs);
    playbackMoved();
}

void GameSession::setPlaybackSpeed(int index) {
    if (!player)
        return;
    player->setSpeed(index);
    playbackMoved();
}

void GameSession::refreshHud() {
    rules.refreshHud();
}

void GameSession::showIdlePicture() {
    rules.showIdlePicture();
}

// Watching comes first, so a running game or waiting name beside a recording reports as Watching.
SessionState GameSession::state() const {
    if (player)
        return SessionState::Watching;
    if (rules.running)
        return SessionState::Running;
    return waiting.empty() ? SessionState::Idle : SessionState::NameExpected;
}

const std::string& GameSession::playCaption() const {
    // The captions are built on the first call and returned by reference from then on.
    static const std::string idle = Screen::playButton.caption;
    static const std::string running = Screen::playButton.runningCaption;
    return rules.running ? running : idle;
}

bool GameSession::infiniteLivesChangeable() const {
    // newGame reads the option: changed during a game it would mean nothing until the next,
    // and the recording would carry the wrong one.
    return !rules.running;
}

std::vector<NameTicket> GameSession::waitingNames() const {
    std::vector<NameTicket> tickets;
    for (const WaitingGame& w : waiting)
        tickets.push_back(w.ticket);
    return tickets;
}

std::vector<ScoreEntry> GameSession::leaderboardLines() {
    return gameEnd.lines();
}

std::vector<LineRecording> GameSession::lineRecordings() {
    // The folder path, when there is one, fills `files` with each line's recording path. When
    // there is none, `files` holds one empty path per line, so every line is listed without a
    // recording.
    const std::vector<ScoreEntry> lines = gameEnd.lines(); // the page's storage fills the folder
    const std::string scoreFolder = LeaderboardFile::ScoreFolder(gameEnd.folderName());
    const std::vector<std::string> files =
        scoreFolder.empty() ? std::vector<std::string>(lines.size())
                            : recordingPathsOfLines(lines, replayFolderOf(scoreFolder));
    std::vector<LineRecording> listed;
    for (std::size_t i = 0; i < lines.size(); ++i)
        listed.push_back({lines[i], i < files.size() ? files[i] : std::string()});
    return listed;
}

std::string GameSession::watchLine(int index) {
    if (rules.running)
        return "Partita in corso";
    const std::vector<LineRecording> lines = lineRecordings();
    // A negative index, one past the list, or a line without a file gives the same refusal.
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size() ||
        lines[static_cast<std::size_t>(index)].file.empty())
        return "Replay non trovato";
    return watchFile(lines[static_cast<std::size_t>(index)].file);
}

std::string GameSession::watchFile(const std::string& path) {
    // Refused by its size before any of it is read.
    const std::optional<std::uint64_t> size = FileSizeOf(path);
    // When the size cannot be read, the file is not refused here; ReadWholeFile still stops at
    // MaxRecordingBytes.
    const std::string tooLarge = size ? whyNotWatchableOfSize(*size) : std::string();
    if (!tooLarge.empty())
        return tooLarge;
    const std::optional<std::string> bytes = ReadWholeFile(path, MaxRecordingBytes);
    return bytes ? watch(*bytes) : std::string("Impossibile leggere il file del replay");
}

// --- Commands ---------------------------------------------------------------------------------

CommandState GameSession::commandState(const CommandRow& row) const {
    const bool running = rules.running;
    const bool watched = player != nullptr;
    const PlaybackStatus* at = playback();
    const bool stillPicture = at != nullptr && at->paused;
    const bool atEnd = at != nullptr && at->ended;
    // Each case answers {enabled, checked}. Play is checked while a game runs; TogglePause is
    // checked when the still picture or the paused game is showing.
    switch (row.command) {
    case Command::Play:
        return {!watched, running};
    case Command::TogglePause:
        return {running || watched, watched ? stillPicture : paused()};
    case Command::Pause:
        return {watched ? !stillPicture : running && !paused(), false};
    case Command::Resume:
        return {watched ? stillPicture : paused(), false};
    case Command::Joystick:
        return {true, rules.joystickEnabled};
    case Command::InfiniteLives:
        return {infiniteLivesChangeable(), rules.infiniteLives};
    case Command::WatchLine:
    case Command::BestGames:
    case Command::OpenReplay:
        return {!running, false}; // nothing is watched while a game runs
    case Command::PlaybackPause:
        return {watched, stillPicture};
    case Command::PlaybackStep:
        return {watched && !atEnd, false};
    case Command::PlaybackSeek:
        // A negative argument seeks back, so a backward seek is still allowed once the recording
        // has reached its end.
        return {watched && (row.argument < 0 || !atEnd), false};
    case Command::PlaybackRestart:
    case Command::PlaybackStop:
        return {watched, false};
    case Command::PlaybackSpeed:
        // Speed rows are told apart by address, so only the table's own row for the current speed
        // is checked; a copied row never is.
        return {watched, at != nullptr && &Commands::speed(at->speed) == &row};
    case Command::PlaybackFaster:
        // `at` is read only when `watched` is true, thanks to the short-circuit.
        return {watched && at->speed + 1 < playbackSpeedCount, false};
    case Command::PlaybackSlower:
        return {watched && at->speed > 0, false};
    case Command::Info:
    case Command::Exit:
    case Command::Link:
    case Command::FullScreen:
    case Command::Download:
        return {true, false};
    }
    // A command value outside the switch is disabled and unchecked.
    return {};
}

bool GameSession::give(const CommandRow& row, int line) {
    // Cleared first, so refusal() speaks only of this command.
    lastRefusal.clear();
    if (!commandState(row).enabled)
        return false;
    switch (row.command) {
    case Command::Play:
        play();
        return true;
    case Command::TogglePause:
        togglePause();
        return true;
    case Command::Pause:
        return pause();
    case Command::Resume:
        return resume();
    case Command::Joystick:
        setJoystick(!rules.joystickEnabled);
        view.sessionChanged(SessionEvent::OptionChanged);
        return true;
    case Command::InfiniteLives:
        if (!setInfiniteLives(!rules.infiniteLives))
            return false;
        view.sessionChanged(SessionEvent::OptionChanged);
        return true;
    // Only WatchLine leaves a refusal; its text is whatever watchLine returned.
    case Command::WatchLine:
        lastRefusal = watchLine(line);
        return lastRefusal.empty();
    case Command::PlaybackPause:
        togglePlaybackPause();
        return true;
    case Command::PlaybackStep:
        stepPlayback();
        return true;
    case Command::PlaybackRestart:
        restartPlayback();
        return true;
    case Command::PlaybackSeek:
        seekPlayback(row.argument);
        return true;
    case Command::PlaybackSpeed:
        // The index whose table row has the same address as `row` becomes the speed; a row not in
        // the table changes nothing yet still returns true.
        for (int i = 0; i < playbackSpeedCount; ++i)
            if (&Commands::speed(i) == &row)
                setPlaybackSpeed(i);
        return true;
    case Command::PlaybackFaster:
        // playback() is not null here: Faster and Slower are enabled only while watching and
        // within the speed range.
        setPlaybackSpeed(playback()->speed + 1);
        return true;
    case Command::PlaybackSlower:
        setPlaybackSpeed(playback()->speed - 1);
        return true;
    case Command::PlaybackStop:
        stopWatching();
        return true;
    default:
        // Info, Exit, Link, FullScreen, Download, BestGames and OpenReplay land here: enabled, yet
        // false, because the session does nothing for them.
        return false; // a device's: the front end carries it out
    }
}

namespace {

// Whether a key's condition on the recording holds.
bool keyWhenHolds(KeyWhen when, const PlaybackStatus* at) {
    switch (when) {
    case KeyWhen::Always:
        return true;
    case KeyWhen::PlaybackPaused:
        return at != nullptr && at->paused;
    case KeyWhen::PlaybackPlaying:
        return at != nullptr && !at->paused;
    }
    return false;
}

} // namespace

bool GameSession::keyGives(const CommandRow& row, bool repeated) const {
    return (row.keyRepeats || !repeated) && keyWhenHolds(row.keyWhen, playback()) &&
           commandState(row).enabled;
}

// Rows are searched in table order and the first match wins; a 0 in windowKeys is skipped as an
// empty slot.
const CommandRow* GameSession::windowKeyCommand(int virtualKey, bool repeated) const {
    for (const CommandRow& row : Commands::table)
        for (int key : row.windowKeys)
            if (key != 0 && key == virtualKey && keyGives(row, repeated))
                return &row;
    return nullptr;
}

// A page key matches on either its code or its key string; a null entry is skipped.
const CommandRow* GameSession::pageKeyCommand(const std::string& code, const std::string& key,
                                              bool repeated) const {
    for (const CommandRow& row : Commands::table)
        for (const char* named : row.pageKeys)
            if (named != nullptr && (code == named || key == named) && keyGives(row, repeated))
                return &row;
    return nullptr;
}

bool GameSession::finishedRecording(NameTicket ticket, const std::string& name,
                                    FinishedRecording& out) const {
    // False when the ticket waits without a recording or when finishRecording fails.
    for (const WaitingGame& w : waiting)
        if (w.ticket == ticket)
            return w.result.recording && finishRecording(*w.result.recording, name, out);
    return false;
}

void GameSession::showScoreBoxes(const std::string& score, const std::string& level,
                                 const std::string& lives) {
    view.showScoreBoxes(score, level, lives);
}

// Kept so that resume and stopWatching can put the rules' message back.
void GameSession::showMessage(const std::string& text) {
    shownMessage = text;
    view.showMessage(text);
}

void GameSession::showMarquee(const std::string& text) {
    shownMarquee = text;
    view.showMarquee(text);
}

void GameSession::playSound(int resourceId) {
    view.playSound(resourceId);
}

void GameSession::gameStarted() {
    view.sessionChanged(SessionEvent::Started);
}

void GameSession::gameAbandoned() {
    recorder.drop(); // a game given up is not kept
    view.sessionChanged(SessionEvent::Abandoned);
}

// A game whose result takeResult does not give still sends Ended, but gets no ticket and no name
// request.
void GameSession::gameOver() {
    // The result is taken now: by the time its name comes, another game may be running.
    std::optional<EndedGame> result = gameEnd.takeResult();
    std::optional<NameTicket> ticket;
    if (result) {
        // Tickets start at 1 and only grow, so each waiting game has its own.
        ticket = nextTicket++;
        waiting.push_back({*ticket, std::move(*result)});
        // Inside a tick the recording is not yet whole, so tick attaches it once the recorder
        // returns.
        if (ticking)
            awaitsRecording = ticket;
    }
    view.sessionChanged(SessionEvent::Ended);
    if (ticket)
        view.nameWanted(*ticket);
}
