// The leaderboard file: the ten best results, one line each, best first.
#pragma once

#include <string>
#include <vector>

// One leaderboard line: an eight-digit zero-padded score, a blank and a text.
using ScoreEntry = std::string;

// Files kept beside the lines, one per line (a game's recording): brought in step with the
// lines while Add still holds the lock, so that no other game's Add runs in between.
class LineKeeper {
  public:
    virtual ~LineKeeper() = default;
    // Runs once the file holds `lines` (ranked, at most ten), `added` among them or just
    // dropped; `scoreFolder` ends with a separator. A failure here leaves the lines as saved.
    virtual void linesSaved(const std::string& scoreFolder, const std::vector<ScoreEntry>& lines,
                            const ScoreEntry& added) = 0;
};

// Made on the stack for one call sequence and then dropped; nothing is cached.
// The file is <local app data>/<appName>/Score/Classifica.txt, CR LF line ends. Several
// running games may share it: a save never shows a half-written file to a reader, and Add
// holds the lock file Classifica.lock beside it from its read to its write, so that two
// games ending at once both keep their results.
class LeaderboardFile {
  public:
    explicit LeaderboardFile(std::string appName) : appName(std::move(appName)) {}

    // The lines of the file in file order (at most its first 64 KiB); empty when the file is
    // missing. A file that cannot be read, whole or in part, sets readFailed and gives the
    // lines that could be read. Takes no lock.
    std::vector<ScoreEntry> Load();
    // Appends "<score padded to 8> <text>", ranks, keeps ten and saves. True when the file
    // was rewritten: a result ranked below the tenth line is dropped by the ranking, which is
    // no failure (true, and nothing to report). False when the folder, the lock or the old
    // lines could not be had, or the save failed; the file is then as it was. A keeper, when
    // given, runs after a save, inside the lock.
    bool Add(int score, std::string text, LineKeeper* keeper = nullptr);
    // Ranks the lines (descending, byte-wise), keeps ten and replaces the file in one step;
    // true when the file was written. On any failure the old file stays as it was.
    bool Save(std::vector<ScoreEntry> lines);
    // The leaderboard folder, created when missing, ending with a separator; empty when it
    // cannot be obtained.
    static std::string ScoreFolder(const std::string& appName);

    std::string appName;
    bool failed = false;     // the last Load/Add/Save could not obtain the folder
    bool readFailed = false; // the last Load (also within Add) could not read the file

  private:
    // Save, leaving `lines` as written.
    bool SaveRanked(std::vector<ScoreEntry>& lines);
};
