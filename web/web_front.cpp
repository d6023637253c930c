// WebFront: the page's calls passed to the game session, and what the session shows sent
// to the page.
#include "web/web_front.h"

#include <map>
#include <optional>
#include <utility>

#include "game/recording.h"
#include "leaderboard/leaderboard_file.h"
#include "leaderboard/player_name.h"
#include "leaderboard/replay_folder.h"
#include "util/files.h"
#include "web/input_mask.h"
#include "web/latin1_text.h"

InputCode PageInput::pollInput() {
    unsigned held = page.keys() | page.pad();
    if (session.game().joystickEnabled)
        held |= gamepadMask(page.gamepad());
    return inputFromMask(held);
}

// Members are built in declaration order, so page, clock, input, leaderboardName and storage exist
// before session takes them; storage and session read this->leaderboardName because the parameter
// has already been moved from.
WebFront::WebFront(Page& page, std::string leaderboardName)
    : page(page), clock(page), input(page, session), leaderboardName(std::move(leaderboardName)),
      storage(page, this->leaderboardName),
      session(clock, input, *this, this->leaderboardName, &storage) {
    // The front becomes the session's board view only once the session exists, and the destructor
    // detaches it again before the session is destroyed.
    session.attachBoardView(this);
}

WebFront::~WebFront() {
    session.attachBoardView(nullptr);
}

void WebFront::start() {
    session.start();
    // The page reads the controls as they stand at start (vorbin_command_states); it hears of
    // every change from now on.
    sentCaption = session.playCaption();
    // This snapshot is what the first sendControls compares against, so page.controls is called
    // only when something differs from the start.
    sentStates = commandStates();
}

bool WebFront::takeUpGame(const std::string& bytes) {
    // Any non-empty result from the session counts as failure: the message line shows the
    // lost-game text and false goes back to the page.
    if (!session.takeUpGame(bytes).empty()) {
        showMessage("Partita interrotta non recuperabile");
        return false;
    }
    return true;
}

void WebFront::tick() {
    session.tick();
}

bool WebFront::command(const char* id, int line) {
    const CommandRow* row = Commands::byId(id);
    // An id not in the table gives false without reaching the session.
    return row != nullptr && session.give(*row, line);
}

const CommandRow* WebFront::key(const std::string& code, const std::string& key, bool repeated) {
    const CommandRow* row = session.pageKeyCommand(code, key, repeated);
    // The row is returned whether or not the session accepted it, so the caller learns which
    // command the key meant.
    if (row != nullptr)
        session.give(*row);
    return row;
}

std::string WebFront::commandStates() const {
    std::string states;
    for (const CommandRow& row : Commands::table) {
        const CommandState state = session.commandState(row);
        // One digit per command in table order: 1 for enabled plus 2 for checked, so '0' neither,
        // '1' enabled, '2' checked only, '3' both.
        states += static_cast<char>('0' + (state.enabled ? 1 : 0) + (state.checked ? 2 : 0));
    }
    return states;
}

void WebFront::sendControls() {
    std::string caption = session.playCaption();
    std::string states = commandStates();
    // Skipping an unchanged pair keeps page.controls from being called on every tick while a
    // recording plays.
    if (caption == sentCaption && states == sentStates)
        return;
    sentCaption = std::move(caption);
    sentStates = std::move(states);
    page.controls(sentCaption, sentStates);
}

bool WebFront::nameEntered(const std::string& utf8) {
    const std::string name = storedName(codePointsOfUtf8(utf8));
    if (name.empty())
        return false;
    const NameTicket ticket = dialogTicket.value_or(0); // 0: no game waits; the name is kept
    // Cleared before nameGiven, so a nameWanted reached from inside it finds no open dialog to
    // refuse.
    dialogTicket.reset();
    session.nameGiven(ticket, name);
    return true;
}

void WebFront::nameClosed() {
    // With no dialog open, closing does nothing, so a ticket is refused at most once.
    if (!dialogTicket)
        return;
    const NameTicket ticket = *dialogTicket;
    dialogTicket.reset();
    session.nameRefused(ticket);
}

PageState WebFront::state() const {
    switch (session.state()) {
    case SessionState::Watching:
        return PageState::PlayingRecording;
    case SessionState::Running:
        return PageState::Running;
    case SessionState::NameExpected:
        return PageState::NameExpected;
    case SessionState::Idle:
        // Idle, and any value the switch does not list, ends at the Idle return below.
        break;
    }
    return PageState::Idle;
}

std::string WebFront::leaderboardBytes() {
    std::string text;
    for (const std::string& line : session.leaderboardLines())
        text += line + "\r\n";
    return text;
}

void WebFront::showScoreBoxes(const std::string& score, const std::string& level,
                              const std::string& lives) {
    page.scoreBoxes(score, level, lives);
}

void WebFront::showMessage(const std::string& text) {
    page.message(text);
}

void WebFront::showMarquee(const std::string& text) {
    page.marquee(text);
}

void WebFront::sessionChanged(SessionEvent) {
    // A recording moving on comes with every tick while one is watched: the page hears only
    // of what changed (a pause, a speed, the end), and reads the position on its own.
    sendControls();
}

void WebFront::nameWanted(NameTicket ticket) {
    // A dialog still open for an earlier game: that game is recorded as if it closed.
    nameClosed();
    dialogTicket = ticket;
    page.askName();
}

std::string WebFront::replayFlags() {
    std::string flags;
    for (const LineRecording& line : session.lineRecordings())
        flags += line.file.empty() ? '0' : '1';
    return flags;
}

bool WebFront::lineReplay(int index, std::string& fileName, std::string& bytes) {
    const std::vector<LineRecording> lines = session.lineRecordings();
    const std::string folder = storage.replayFolder();
    // An index outside the line recordings gives false and leaves fileName and bytes unchanged.
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size())
        return false;
    const std::string& path = lines[static_cast<std::size_t>(index)].file;
    const std::optional<std::string> read =
        path.empty() ? std::nullopt : ReadWholeFile(path, MaxRecordingBytes);
    // A line without a path, a failed read or more than MaxRecordingBytes all give false.
    if (!read || read->size() > MaxRecordingBytes)
        return false;
    // The name drops as many leading characters as the replay folder has once a trailing separator
    // is added.
    fileName = path.substr(WithTrailingSeparator(folder).size());
    bytes = *read;
    return true;
}
