// WebFront: the game driven by the page, the name dialog and the leaderboard's storage.
#include "web/web_front.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "leaderboard/leaderboard_file.h"
#include "leaderboard/player_name.h"
#include "leaderboard/replay_folder.h"
#include "util/files.h"
#include "util/folder_list.h"
#include "vorbin_identity.h"
#include "web/input_mask.h"
#include "web/latin1_text.h"
#include "web/replay_store.h"

namespace {

constexpr char LeaderboardFileName[] = "Classifica.txt";

// Every folder of an absolute path, made one level at a time where missing. The module's
// file system starts with only the home folder; the leaderboard code makes its own two.
void ensureFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        EnsureDirectory(path.substr(0, slash));
    EnsureDirectory(path);
}

// Closes the file when it goes out of scope.
using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The whole file; none when it cannot be opened or read to its end.
std::optional<std::string> readFile(const std::string& path) {
    File f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0;)
        bytes.append(buffer, n);
    if (std::ferror(f.get()))
        return std::nullopt;
    return bytes;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    File f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    return std::fclose(f.release()) == 0 && written;
}

} // namespace

InputCode PageInput::pollInput() {
    unsigned held = page.keys() | page.pad();
    if (game.joystickEnabled)
        held |= gamepadMask(page.gamepad());
    return inputFromMask(held);
}

std::string PageLeaderboardStorage::filePath() const {
    // The module's file system starts with only the home folder; the leaderboard code makes
    // its own two folders.
    ensureFolders(LocalAppDataFolder());
    const std::string folder = LeaderboardFile::ScoreFolder(leaderboardName);
    return folder.empty() ? folder : folder + LeaderboardFileName;
}

void PageLeaderboardStorage::fillReplays(const std::string& folder) {
    if (!EnsureDirectory(folder))
        return;
    std::vector<std::string> names;
    ListFiles(folder, names);
    for (const std::string& name : names)
        RemoveFile(folder + "/" + name);
    std::string text;
    const StoredFile stored = page.loadReplays(text);
    // Recordings that could not be read must not be stored over with the folder's few.
    replaysUnread = stored == StoredFile::Unreadable;
    if (stored != StoredFile::Loaded)
        return;
    for (const auto& [name, bytes] : replayFilesOf(text))
        writeFile(folder + "/" + name, bytes);
}

void PageLeaderboardStorage::keepReplays(const std::string& folder) {
    std::vector<std::string> names;
    if (replaysUnread || !ListFiles(folder, names))
        return;
    ReplayFiles files;
    for (const std::string& name : names)
        if (const std::optional<std::string> bytes = readFile(folder + "/" + name))
            files[name] = *bytes;
    // What replayFilesOf would not read back is not stored either.
    page.storeReplays(replayStoreText(files));
}

bool PageLeaderboardStorage::fill() {
    const std::string path = filePath();
    if (path.empty())
        return false;
    fillReplays(replayFolderOf(LeaderboardFile::ScoreFolder(leaderboardName)));
    std::string bytes;
    switch (page.loadLeaderboard(bytes)) {
    case StoredFile::Loaded:
        if (writeFile(path, bytes))
            return true;
        break;
    case StoredFile::None:
        return RemoveFile(path) || !FileExists(path);
    case StoredFile::Unreadable:
        break;
    }
    RemoveFile(path); // no stale or half-written lines are read in their place
    return false;
}

bool PageLeaderboardStorage::keep() {
    const std::string path = filePath();
    if (path.empty())
        return false;
    // An unread file is not an empty one: storing "" would drop every stored line.
    const std::optional<std::string> bytes = readFile(path);
    if (!bytes.has_value() || !page.storeLeaderboard(*bytes))
        return false;
    // Only after the line is stored: a recording never takes the line's place.
    keepReplays(replayFolderOf(LeaderboardFile::ScoreFolder(leaderboardName)));
    return true;
}

WebFront::WebFront(Page& page, std::string leaderboardName)
    : page(page), clock(page), input(page, game), recorder(clock, input),
      game(recorder.clock(), recorder.input(), *this), leaderboardName(std::move(leaderboardName)),
      storage(page, this->leaderboardName), gameEnd(game, *this, this->leaderboardName, &storage),
      playback(page) {
    game.board.attachView(this);
}

WebFront::~WebFront() {
    game.board.attachView(nullptr);
}

void WebFront::start() {
    // The cell views are made showing the field as it is, as the Windows views are.
    for (int index = 0; index < CellCount; ++index)
        page.cell(index, game.board.tileAt(index));
    game.refreshHud();
    gameEnd.reloadRanking();
    game.showIdlePicture();
}

void WebFront::tick() {
    if (playback.active())
        return;
    ticking = true;
    recorder.tick(game);
    ticking = false;
    if (pendingAwaitsRecording && pending)
        attachRecording(recorder, *pending);
    pendingAwaitsRecording = false;
}

void WebFront::play() {
    if (playback.active())
        return;
    if (game.running)
        game.abandonGame();
    else
        recorder.newGame(game);
}

void WebFront::setInfiniteLives(bool on) {
    if (!game.running)
        game.infiniteLives = on;
}

void WebFront::showScoreBoxes(const std::string& score, const std::string& level,
                              const std::string& lives) {
    page.scoreBoxes(score, level, lives);
}

void WebFront::gameStarted() {
    page.gameStarted();
}

void WebFront::gameAbandoned() {
    recorder.drop(); // a game given up is not kept
    page.gameAbandoned();
}

void WebFront::gameOver() {
    const std::optional<EndedGame> result = gameEnd.takeResult();
    if (result) {
        // A dialog still open for an earlier game: that game is recorded as if it closed.
        recordPendingResult();
        pending = result;
        pendingAwaitsRecording = ticking;
    }
    page.gameOver(result.has_value());
}

bool WebFront::nameEntered(const std::string& utf8) {
    const std::string name = storedName(codePointsOfUtf8(utf8));
    if (name.empty())
        return false;
    // Taken exactly as the box shows it: blanks count, nothing is trimmed.
    playerName = name;
    recordPendingResult();
    return true;
}

void WebFront::nameClosed() {
    recordPendingResult();
}

void WebFront::recordPendingResult() {
    if (!pending)
        return;
    const EndedGame result = *pending;
    pending.reset(); // recorded once, whatever happens
    gameEnd.record(result, playerName);
}

std::string WebFront::leaderboardBytes() {
    std::string text;
    for (const std::string& line : gameEnd.lines())
        text += line + "\r\n";
    return text;
}

void WebFront::showMessage(const std::string& text) {
    shownMessage = text;
    page.message(text);
}

void WebFront::showMarquee(const std::string& text) {
    shownMarquee = text;
    page.marquee(text);
}

namespace {

// The recordings folder's files for each line, matched as the runner's verify matches them.
std::vector<std::string> replayFilesOfLines(const std::vector<std::string>& lines,
                                            const std::string& folder) {
    RecordingsByLine byLine;
    recordingsByLine(folder, byLine); // an unlisted folder holds no recording
    std::vector<std::string> files = recordingsOfLines(lines, byLine);
    for (std::string& file : files)
        if (!file.empty())
            file = folder + "/" + file;
    return files;
}

} // namespace

std::string WebFront::replayFlags() {
    std::string flags;
    const std::vector<std::string> lines = gameEnd.lines(); // fills the folder from storage
    const std::string folder = replayFolderOf(LeaderboardFile::ScoreFolder(leaderboardName));
    for (const std::string& file : replayFilesOfLines(lines, folder))
        flags += file.empty() ? '0' : '1';
    return flags;
}

bool WebFront::lineReplay(int index, std::string& fileName, std::string& bytes) {
    const std::vector<std::string> lines = gameEnd.lines();
    const std::string folder = replayFolderOf(LeaderboardFile::ScoreFolder(leaderboardName));
    const std::vector<std::string> files = replayFilesOfLines(lines, folder);
    if (index < 0 || static_cast<std::size_t>(index) >= files.size())
        return false;
    const std::string& path = files[static_cast<std::size_t>(index)];
    const std::optional<std::string> read = path.empty() ? std::nullopt : readFile(path);
    if (!read)
        return false;
    fileName = path.substr(folder.size() + 1);
    bytes = *read;
    return true;
}

std::string WebFront::startReplay(const std::string& bytes) {
    if (game.running)
        return "Partita in corso";
    return playback.start(bytes);
}

void WebFront::stopReplay() {
    if (!playback.active())
        return;
    playback.stop();
    for (int index = 0; index < CellCount; ++index)
        page.cell(index, game.board.tileAt(index));
    game.refreshHud();
    page.message(shownMessage);
    page.marquee(shownMarquee);
}

std::string aboutJson() {
    const std::pair<const char*, std::string> fields[] = {
        {"version", VORBIN_VERSION_STRING},
        {"appName", VORBIN_NAME},
        {"credits", VORBIN_CREDITS},
        {"notice", VORBIN_NOTICE},
        {"homePage", VORBIN_HOME_PAGE},
        {"helpPage", VORBIN_HELP_PAGE},
        {"mail", VORBIN_MAIL},
    };
    std::string json = "{";
    for (const auto& [key, value] : fields) {
        if (json.size() > 1)
            json += ",";
        json += jsonString(key) + ":" + jsonString(value);
    }
    return json + "}";
}

std::string nameBoxText(const std::string& utf8) {
    return utf8FromCodePoints(shownName(codePointsOfUtf8(utf8)));
}
