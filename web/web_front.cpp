// WebFront: the game driven by the page, the name dialog and the leaderboard's storage.
#include "web/web_front.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "leaderboard/leaderboard_file.h"
#include "leaderboard/score_text.h"
#include "util/files.h"
#include "vorbin_identity.h"
#include "web/input_mask.h"
#include "web/latin1_text.h"

namespace {

constexpr char LeaderboardFileName[] = "Classifica.txt";
constexpr unsigned MaxNameLength = 10;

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

std::string readFile(const std::string& path) {
    std::string bytes;
    File f(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!f)
        return bytes;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f.get())) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    File f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    return std::fclose(f.release()) == 0 && written;
}

char32_t upperLatin1(char32_t c) {
    // The Latin-1 small letters with a capital in Latin-1: a-z and U+00E0..U+00FE but the
    // division sign.
    if ((c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return c - 0x20;
    return c;
}

} // namespace

InputCode PageInput::pollInput() {
    unsigned held = page.keys() | page.pad();
    if (game.joystickEnabled)
        held |= gamepadMask(page.gamepad());
    return inputFromMask(held);
}

WebFront::WebFront(Page& page, std::string leaderboardName)
    : page(page), clock(page), input(page, game), game(clock, input, *this),
      leaderboardName(std::move(leaderboardName)) {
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
    game.rankingLines = loadRanking();
    game.showIdlePicture();
}

void WebFront::play() {
    if (playing)
        game.abandonGame();
    else
        game.newGame();
}

void WebFront::setInfiniteLives(bool on) {
    if (!playing)
        game.infiniteLives = on;
}

void WebFront::showScoreBoxes(const std::string& score, const std::string& level,
                              const std::string& lives) {
    page.scoreBoxes(score, level, lives);
}

void WebFront::gameStarted() {
    playing = true;
    page.gameStarted();
}

void WebFront::gameAbandoned() {
    playing = false;
    page.gameAbandoned();
}

void WebFront::gameOver() {
    playing = false;
    const bool askName = game.scoreCounts();
    if (askName) {
        // A dialog still open for an earlier game: that game is recorded as if it closed.
        recordPendingResult();
        pending = PendingResult{true, game.score, game.level};
    }
    page.gameOver(askName);
}

bool WebFront::nameEntered(const std::string& utf8) {
    std::string name = dialogName(utf8);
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
    if (!pending.waiting)
        return;
    pending.waiting = false;
    syncFileFromStorage();
    LeaderboardFile leaderboard(leaderboardName);
    const bool added = leaderboard.Add(pending.score, leaderboardText(playerName, pending.level));
    const std::string path = LeaderboardFile::ScoreFolder(leaderboardName) + LeaderboardFileName;
    if (!added || !page.storeLeaderboard(readFile(path)))
        page.message("Classifica non salvata!");
    game.rankingLines = loadRanking();
}

void WebFront::syncFileFromStorage() {
    ensureFolders(LocalAppDataFolder());
    const std::string folder = LeaderboardFile::ScoreFolder(leaderboardName);
    if (folder.empty())
        return;
    const std::string path = folder + LeaderboardFileName;
    std::string bytes;
    if (page.loadLeaderboard(bytes))
        writeFile(path, bytes);
    else
        RemoveFile(path);
}

std::vector<std::string> WebFront::loadRanking() {
    syncFileFromStorage();
    return LeaderboardFile(leaderboardName).Load();
}

std::string WebFront::leaderboardBytes() {
    std::string text;
    for (const std::string& line : loadRanking())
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

std::string dialogName(const std::string& utf8) {
    std::wstring typed;
    for (char32_t c : codePointsOfUtf8(utf8))
        typed.push_back(static_cast<wchar_t>(upperLatin1(c)));
    std::string name = nameBytes(typed);
    if (name.size() > MaxNameLength)
        name.resize(MaxNameLength);
    return name;
}
