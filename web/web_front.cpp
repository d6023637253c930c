// WebFront: the game driven by the page, the name dialog and the leaderboard's storage.
#include "web/web_front.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "leaderboard/leaderboard_file.h"
#include "leaderboard/player_name.h"
#include "util/files.h"
#include "vorbin_identity.h"
#include "web/input_mask.h"
#include "web/latin1_text.h"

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

bool PageLeaderboardStorage::fill() {
    const std::string path = filePath();
    if (path.empty())
        return false;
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
    return bytes.has_value() && page.storeLeaderboard(*bytes);
}

WebFront::WebFront(Page& page, std::string leaderboardName)
    : page(page), clock(page), input(page, game), game(clock, input, *this),
      leaderboardName(std::move(leaderboardName)), storage(page, this->leaderboardName),
      gameEnd(game, *this, this->leaderboardName, &storage) {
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

void WebFront::play() {
    if (game.running)
        game.abandonGame();
    else
        game.newGame();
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
    page.gameAbandoned();
}

void WebFront::gameOver() {
    const std::optional<EndedGame> result = gameEnd.takeResult();
    if (result) {
        // A dialog still open for an earlier game: that game is recorded as if it closed.
        recordPendingResult();
        pending = result;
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
