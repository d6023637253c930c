// The functions the page calls (Module.ccall / cwrap): one WebFront over the real page.
#include <memory>
#include <string>

#include <emscripten.h>

#include "leaderboard/player_name.h"
#include "vorbin_identity.h"
#include "web/latin1_text.h"
#include "web/page_js.h"
#include "web/replay_store.h"
#include "web/screen_json.h"
#include "web/web_front.h"

namespace {

JsPage page;
std::unique_ptr<WebFront> front;
std::string returned; // the text a function hands back lives until the next such call

const char* handBack(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

} // namespace

extern "C" {

// Calling it again starts over with a fresh game and the options off.
EMSCRIPTEN_KEEPALIVE void vorbin_start() {
    front.reset();
    front = std::make_unique<WebFront>(page, VORBIN_NAME);
    front->start();
}

// Each call before vorbin_start does nothing.
EMSCRIPTEN_KEEPALIVE void vorbin_tick() {
    if (front)
        front->tick();
}

// A command of the table (game/commands.h) by its id, given on the page: 1 when it was, 0
// when it may not be given now or is the page's own. `line`: the leaderboard line it is for.
EMSCRIPTEN_KEEPALIVE int vorbin_command(const char* id, int line) {
    return front && front->command(id, line) ? 1 : 0;
}

// A key pressed on the page (its KeyboardEvent code and key; `repeated` when held down): the
// id of the command it gave, or of the page's own command it gives; empty when none.
EMSCRIPTEN_KEEPALIVE const char* vorbin_key(const char* code, const char* key, int repeated) {
    const CommandRow* row =
        front && code != nullptr && key != nullptr ? front->key(code, key, repeated != 0) : nullptr;
    return handBack(row != nullptr ? row->id : "");
}

// Why the last command given was refused, in the player's words; empty when nothing needs
// saying.
EMSCRIPTEN_KEEPALIVE const char* vorbin_refusal() {
    return handBack(front ? utf8FromLatin1(front->session.refusal()) : std::string());
}

// What each command may do now, as the page's controls() is handed it.
EMSCRIPTEN_KEEPALIVE const char* vorbin_command_states() {
    return handBack(front ? front->commandStates() : std::string());
}

// Pauses the running game or the recording (the page hidden or left); it goes on only when the
// player says so.
EMSCRIPTEN_KEEPALIVE void vorbin_pause() {
    if (front)
        front->pause();
}

// The running game so far (base64 of its recording file), for the page to keep; empty when
// no game runs.
EMSCRIPTEN_KEEPALIVE const char* vorbin_game_in_progress() {
    return handBack(front ? toBase64(front->gameInProgress()) : std::string());
}

// Takes up a game the page kept (base64): 1 when it came back, paused; 0 when it could not
// (the message line says the game is lost).
EMSCRIPTEN_KEEPALIVE int vorbin_take_up_game(const char* base64) {
    std::string bytes;
    if (!front)
        return 0;
    if (base64 == nullptr || !fromBase64(base64, bytes)) {
        front->takeUpGame(std::string()); // says so on the message line
        return 0;
    }
    return front->takeUpGame(bytes) ? 1 : 0;
}

// 1 while the running game is paused.
EMSCRIPTEN_KEEPALIVE int vorbin_paused() {
    return front && front->paused() ? 1 : 0;
}

// Where the session stands, for the page's own decisions (such as when to take a new version):
// 0 idle, 1 a game running, 2 an ended game waiting for its name, 3 a recording playing.
EMSCRIPTEN_KEEPALIVE int vorbin_session_state() {
    return front ? static_cast<int>(front->state()) : 0;
}

// 1 when the name was taken and the game recorded; 0 when the name holds nothing and the
// dialog should stay open.
EMSCRIPTEN_KEEPALIVE int vorbin_name_entered(const char* utf8) {
    return front && utf8 != nullptr && front->nameEntered(utf8) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void vorbin_name_closed() {
    if (front)
        front->nameClosed();
}

// The characters the name box takes.
EMSCRIPTEN_KEEPALIVE int vorbin_name_length() {
    return MaxNameLength;
}

// The text typed in the name box as the box shows it: capitals, ten characters at most.
EMSCRIPTEN_KEEPALIVE const char* vorbin_name_shown(const char* utf8) {
    return handBack(utf8 != nullptr ? nameBoxText(utf8) : std::string());
}

// The leaderboard file as text: each character stands for one byte of the file.
EMSCRIPTEN_KEEPALIVE const char* vorbin_leaderboard_text() {
    return handBack(front ? utf8FromLatin1(front->leaderboardBytes()) : std::string());
}

// One character per leaderboard line: '1' when it has a recording, else '0'.
EMSCRIPTEN_KEEPALIVE const char* vorbin_replay_flags() {
    return handBack(front ? front->replayFlags() : std::string());
}

// The recording file of a leaderboard line: its name, a blank and its bytes in base64; empty
// when it has none.
EMSCRIPTEN_KEEPALIVE const char* vorbin_replay_line(int index) {
    std::string name, bytes;
    if (!front || !front->lineReplay(index, name, bytes))
        return handBack(std::string());
    return handBack(name + " " + toBase64(bytes));
}

// Why a recording file of `size` bytes cannot play, asked before the page reads any of it;
// empty when its bytes may go to vorbin_replay_start.
EMSCRIPTEN_KEEPALIVE const char* vorbin_replay_size_refused(double size) {
    if (!front)
        return handBack("Replay danneggiato");
    const std::uint64_t bytes =
        size >= 0 && size < 9.0e15 ? static_cast<std::uint64_t>(size) : ~std::uint64_t{0};
    return handBack(front->session.whyNotWatchableOfSize(bytes));
}

// Plays a recording file (base64) on the screen; empty when it plays, else why not.
EMSCRIPTEN_KEEPALIVE const char* vorbin_replay_start(const char* base64) {
    std::string bytes;
    if (!front || base64 == nullptr || !fromBase64(base64, bytes))
        return handBack("Replay danneggiato");
    return handBack(front->session.watch(bytes));
}

// As vorbin_replay_start, but a running game waits beside the recording, paused and kept as
// it was, and is back once the recording stops (a shared link opened during a game).
EMSCRIPTEN_KEEPALIVE const char* vorbin_replay_start_beside_game(const char* base64) {
    std::string bytes;
    if (!front || base64 == nullptr || !fromBase64(base64, bytes))
        return handBack("Replay danneggiato");
    return handBack(front->session.watchBesideGame(bytes));
}

// Whether the game would have counted the recording being watched, in the player's words;
// empty while none is.
EMSCRIPTEN_KEEPALIVE const char* vorbin_playback_verdict() {
    return handBack(front ? utf8FromLatin1(front->session.playbackVerdict()) : std::string());
}

// By `ms` of game time, back (negative) or forward: the playback measurement's own, as the
// runner's seek (the players' controls are commands).
EMSCRIPTEN_KEEPALIVE void vorbin_playback_seek(int ms) {
    if (front)
        front->session.seekPlayback(ms);
}

// Where the recording being watched stands, as JSON; "null" while none is.
EMSCRIPTEN_KEEPALIVE const char* vorbin_playback_status() {
    const PlaybackStatus* status = front ? front->session.playback() : nullptr;
    return handBack(status ? playbackJson(*status) : std::string("null"));
}

EMSCRIPTEN_KEEPALIVE const char* vorbin_about() {
    return handBack(aboutJson());
}

// The main screen's description, which the page lays out and draws from.
EMSCRIPTEN_KEEPALIVE const char* vorbin_screen() {
    return handBack(screenJson());
}

} // extern "C"
