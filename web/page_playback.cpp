// A recording played back on the page.
#include "web/page_playback.h"

#include "game/recording.h"
#include "vorbin_version.h"

// Goes through stop, so the board is detached before the replay that holds it is destroyed.
PagePlayback::~PagePlayback() {
    stop();
}

namespace {

// The player's words for a file the reader refused.
std::string refusalText(RecordingFault fault) {
    // Malformed, and None when the reader reported no fault, share the last, generic
    // damaged-content message.
    switch (fault) {
    case RecordingFault::TooLarge:
        return "File troppo grande per un replay";
    case RecordingFault::NotRecording:
        return "Questo file non contiene un replay";
    case RecordingFault::OtherFormat:
        return "Replay in un formato che questa versione non legge";
    case RecordingFault::Damaged:
        return "Replay danneggiato: file troncato o modificato";
    case RecordingFault::None:
    case RecordingFault::Malformed:
        break;
    }
    return "Replay danneggiato: contenuto non valido";
}

} // namespace

// Any replay already playing is stopped first; a refusal leaves nothing active and returns the
// text to show the player.
std::string PagePlayback::start(const std::string& bytes) {
    stop();
    Recording rec;
    std::string why;
    RecordingFault fault = RecordingFault::None;
    if (!readRecording(bytes, rec, why, &fault))
        return refusalText(fault);
    // Another version may play the same inputs otherwise: refused before a cell is drawn.
    if (rec.header.gameVersion != VORBIN_VERSION_STRING)
        return "Replay della versione " + rec.header.gameVersion +
               ", non riproducibile dalla versione " VORBIN_VERSION_STRING;
    // The replay reports to this object as its display, and the board's tile changes arrive here
    // through tileStored, so both end up on the page.
    replay = std::make_unique<Replay>(std::move(rec), *this);
    replay->game().board.attachView(this);
    // The whole field is drawn from the board once and refreshHud then fills the score boxes, so
    // the page shows the recording's start rather than the last game's cells.
    for (int index = 0; index < CellCount; ++index)
        page.cell(index, replay->game().board.tileAt(index));
    replay->game().refreshHud();
    page.message("");
    return std::string();
}

// Stops at the first call that ends the replay, so fewer than `calls` may be played; zero or fewer
// calls play nothing and return true.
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
