// A recording played back on the page, in place of the game's own screen.
#pragma once

#include <memory>
#include <string>

#include "game/board.h"
#include "game/display.h"
#include "game/replay.h"
#include "web/page.h"

// The replay's display and field are the page's: its cells, texts and sounds show there, but
// none of its game events (the page's play button and dialogs stay the real game's).
class PagePlayback : public GameDisplay, public BoardView {
  public:
    explicit PagePlayback(Page& page) : page(page) {}
    ~PagePlayback() override;
    PagePlayback(const PagePlayback&) = delete;
    PagePlayback& operator=(const PagePlayback&) = delete;

    // Starts playing the file's recording; empty when it plays, else why it cannot.
    std::string start(const std::string& bytes);
    // Plays up to `calls` more calls; false once the replay has ended or stopped.
    bool step(int calls);
    bool active() const { return replay != nullptr; }
    void stop();

    void showScoreBoxes(const std::string& score, const std::string& level,
                        const std::string& lives) override {
        page.scoreBoxes(score, level, lives);
    }
    void showMessage(const std::string& text) override { page.message(text); }
    void showMarquee(const std::string& text) override { page.marquee(text); }
    void playSound(int resourceId) override { page.sound(resourceId); }
    void gameStarted() override {}
    void gameAbandoned() override {}
    void gameOver() override {}
    void tileStored(int index, TileCode code) override { page.cell(index, code); }

  private:
    Page& page;
    std::unique_ptr<Replay> replay;
};
