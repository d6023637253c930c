// GameSession: starting, ticking, giving up and ending games, and their names, for every
// front end.
#include "session/game_session.h"

#include <algorithm>
#include <utility>

#include "game/recording.h"
#include "game/replay.h"
#include "game/screen.h"
#include "game/texts.h"

GameSession::GameSession(Clock& clock, InputSource& input, SessionView& view,
                         std::string leaderboardName, LeaderboardStorage* storage)
    : view(view), clock(clock), recorder(this->clock, input),
      rules(recorder.clock(), recorder.input(), *this),
      gameEnd(rules, *this, std::move(leaderboardName), storage) {}

GameSession::~GameSession() {
    rules.board.attachView(nullptr);
}

void GameSession::start() {
    rules.refreshHud();
    gameEnd.reloadRanking();
    rules.showIdlePicture();
}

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

void GameSession::tick() {
    if (player) {
        if (player->timerTick())
            playbackMoved();
        return;
    }
    if (paused())
        return;
    if (ticking) {
        recorder.tick(rules); // the rules return from a nested tick at once
        return;
    }
    ticking = true;
    recorder.tick(rules);
    ticking = false;
    if (!awaitsRecording)
        return;
    const NameTicket ticket = *awaitsRecording;
    awaitsRecording.reset();
    for (WaitingGame& w : waiting)
        if (w.ticket == ticket)
            attachRecording(recorder, w.result);
}

bool GameSession::setInfiniteLives(bool on) {
    if (!infiniteLivesChangeable())
        return false;
    rules.infiniteLives = on;
    return true;
}

void GameSession::setJoystick(bool on) {
    rules.joystickEnabled = on;
}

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

void GameSession::nameGiven(NameTicket ticket, const std::string& name) {
    givenName = name;
    if (const std::optional<EndedGame> result = takeWaiting(ticket))
        gameEnd.record(*result, name);
}

void GameSession::nameRefused(NameTicket ticket) {
    if (const std::optional<EndedGame> result = takeWaiting(ticket))
        gameEnd.record(*result, givenName);
}

bool GameSession::pause() {
    if (!rules.running || paused())
        return false;
    clock.stop();
    view.showMessage(MessagePaused);
    view.sessionChanged(SessionEvent::Paused);
    return true;
}

bool GameSession::resume() {
    if (!paused())
        return false;
    clock.go();
    view.showMessage(shownMessage);
    view.sessionChanged(SessionEvent::Resumed);
    return true;
}

void GameSession::togglePause() {
    if (player) {
        togglePlaybackPause();
        return;
    }
    if (!resume())
        pause();
}

void GameSession::attachBoardView(BoardView* newView) {
    boardView = newView;
    if (player)
        player->attachBoardView(boardView); // the session's field shows again when it stops
    else
        rules.board.attachView(boardView);
}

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
    rules.connect(recorder.clock(), recorder.input(), *this);
    rules.rankingLines = ranking;
    rules.board.attachView(boardView);
    recorder.continueRecording(rec, replay.lastReadingMs());
    clock.standAt(replay.lastReadingMs() * TicksPerMs);
    shownMessage = shown.message;
    rules.refreshHud();
    view.showMessage(MessagePaused);
    view.sessionChanged(SessionEvent::Paused);
    return std::string();
}

std::string GameSession::whyNotWatchableOfSize(std::uint64_t size) const {
    if (rules.running)
        return "Partita in corso";
    return size > MaxRecordingBytes ? TooLargeToWatch : std::string();
}

std::string GameSession::watch(const std::string& bytes) {
    if (rules.running)
        return "Partita in corso";
    Recording rec;
    const std::string why = whyNotWatchable(bytes, recorder.gameVersion, rec);
    if (!why.empty())
        return why;
    rules.board.attachView(nullptr); // the field shows the recording's game from now on
    player.reset();
    player = std::make_unique<RecordingPlayer>(std::move(rec), view, boardView);
    view.sessionChanged(SessionEvent::WatchStarted);
    return std::string();
}

void GameSession::stopWatching() {
    if (!player)
        return;
    player.reset();
    rules.board.attachView(boardView);
    if (boardView)
        for (int index = 0; index < CellCount; ++index)
            boardView->tileStored(index, rules.board.tileAt(index));
    rules.refreshHud();
    view.showMessage(shownMessage);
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

SessionState GameSession::state() const {
    if (player)
        return SessionState::Watching;
    if (rules.running)
        return SessionState::Running;
    return waiting.empty() ? SessionState::Idle : SessionState::NameExpected;
}

const std::string& GameSession::playCaption() const {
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

bool GameSession::finishedRecording(NameTicket ticket, const std::string& name,
                                    FinishedRecording& out) const {
    for (const WaitingGame& w : waiting)
        if (w.ticket == ticket)
            return w.result.recording && finishRecording(*w.result.recording, name, out);
    return false;
}

void GameSession::showScoreBoxes(const std::string& score, const std::string& level,
                                 const std::string& lives) {
    view.showScoreBoxes(score, level, lives);
}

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

void GameSession::gameOver() {
    // The result is taken now: by the time its name comes, another game may be running.
    std::optional<EndedGame> result = gameEnd.takeResult();
    std::optional<NameTicket> ticket;
    if (result) {
        ticket = nextTicket++;
        waiting.push_back({*ticket, std::move(*result)});
        if (ticking)
            awaitsRecording = ticket;
    }
    view.sessionChanged(SessionEvent::Ended);
    if (ticket)
        view.nameWanted(*ticket);
}
