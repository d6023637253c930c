// PageLeaderboardStorage: the browser's storage as the leaderboard's second home.
#pragma once

#include <string>

#include "leaderboard/game_end.h"
#include "web/page.h"

// The module's file is filled from the page's storage before every read and stored into it
// after every added result. The recordings folder beside the file goes the same way, stored
// apart and after the file: storage too full for a recording never costs the line.
class PageLeaderboardStorage : public LeaderboardStorage {
  public:
    PageLeaderboardStorage(Page& page, const std::string& leaderboardName)
        : page(page), leaderboardName(leaderboardName) {}
    bool fill() override;
    bool keep() override;

    // The recordings folder beside the leaderboard file.
    std::string replayFolder() const;

  private:
    // The file's path, its folders made where missing; empty when they cannot be.
    std::string filePath() const;
    // The recordings folder: emptied, then filled with what is stored.
    void fillReplays(const std::string& folder);
    void keepReplays(const std::string& folder);

    Page& page;
    const std::string& leaderboardName;
    bool replaysUnread = false; // the last fill could not read the stored recordings
};
