// A recording played back on the page.
#include "web/page_playback.h"

#include "game/recording.h"

PagePlayback::~PagePlayback() {
    stop();
}

std::string PagePlayback::start(const std::string& bytes) {
    stop();
    Recording rec;
    std::string why;
    if (!readRecording(bytes, rec, why))
        return "Replay danneggiato: " + why;
    replay = std::make_unique<Replay>(std::move(rec), *this);
    replay->game().board.attachView(this);
    for (int index = 0; index < CellCount; ++index)
        page.cell(index, replay->game().board.tileAt(index));
    replay->game().refreshHud();
    page.message("");
    return std::string();
}

bool PagePlayback::step(int calls) {
    if (!replay)
        return false;
    for (int i = 0; i < calls; ++i)
        if (!replay->step())
            return false;
    return true;
}

void PagePlayback::stop() {
    if (replay)
        replay->game().board.attachView(nullptr);
    replay.reset();
}
