// The game's own conditions for a leaderboard line, checked on a recording played back.
#include "leaderboard/recording_counts.h"

#include "leaderboard/player_name.h"

namespace {

// Why no idle screen leaves these taken-over values; None when one can.
CountFault takenOverFault(const RecordingHeader& h) {
    // Only a tick sets a stamp or counts a step, and the first tick sets both stamps.
    if (!h.ticked && (h.hasMoveStamp || h.hasMarqueeStamp || h.stepCounter != 0))
        return CountFault::StampBeforeFirstTick;
    // Once a tick has run, both stamps must be present; a ticked header missing either one fails
    // here.
    if (h.ticked && (!h.hasMoveStamp || !h.hasMarqueeStamp))
        return CountFault::StampMissing;
    // Stamps are compared with startMs as raw millisecond counts; a stamp equal to the start
    // passes.
    if (h.hasMoveStamp && h.moveStampMs > h.startMs)
        return CountFault::StepAfterStart;
    if (h.hasMarqueeStamp && h.marqueeStampMs > h.startMs)
        return CountFault::MarqueeAfterStart;
    return CountFault::None;
}

} // namespace

// When several faults apply, the order chooses which one is reported: counting first, then the
// name, then the taken-over values.
CountFault countFault(const RecordingHeader& header, const Game& ended) {
    // A result that does not count is put down to infinite lives when that flag is set, and to no
    // points otherwise.
    if (!ended.scoreCounts())
        return ended.infiniteLives ? CountFault::InfiniteLives : CountFault::NoPoints;
    if (!isStoredName(header.playerName))
        return CountFault::NameNotStored;
    return takenOverFault(header);
}

std::string whyNotCounted(const RecordingHeader& header, const Game& ended) {
    const std::string takenOver = "taken-over values no idle screen leaves: ";
    // Each fault returns its English reason; None breaks out of the switch to the empty string.
    switch (countFault(header, ended)) {
    case CountFault::None:
        break;
    case CountFault::InfiniteLives:
        return "infinite lives";
    case CountFault::NoPoints:
        return "no points";
    case CountFault::NameNotStored:
        return "a name the game does not store";
    case CountFault::StampBeforeFirstTick:
        return takenOver + "a stamp or step count before the first tick";
    case CountFault::StampMissing:
        return takenOver + "a stamp missing after the first tick";
    case CountFault::StepAfterStart:
        return takenOver + "the last step's time after the start";
    case CountFault::MarqueeAfterStart:
        return takenOver + "the marquee's time after the start";
    case CountFault::NotPlayedToEnd:
        return "it does not play to its end";
    }
    // Reached by None, and by any value outside the enumerators; empty means the game would have
    // counted it.
    return std::string();
}

std::string countVerdictText(CountFault fault) {
    const std::string taken = "Non valida: valori iniziali impossibili (";
    switch (fault) {
    case CountFault::None:
        break;
    case CountFault::InfiniteLives:
        return "Non valida: vite infinite";
    case CountFault::NoPoints:
        return "Non valida: nessun punto";
    case CountFault::NameNotStored:
        return "Non valida: nome che il gioco non registra";
    case CountFault::StampBeforeFirstTick:
        return taken + "tempi prima del primo turno)";
    case CountFault::StampMissing:
        return taken + "tempi mancanti dopo il primo turno)";
    case CountFault::StepAfterStart:
        return taken + "ultimo passo dopo l'inizio)";
    case CountFault::MarqueeAfterStart:
        return taken + "scritta scorrevole dopo l'inizio)";
    case CountFault::NotPlayedToEnd:
        return "Non valida: la partita non si riproduce fino alla fine";
    }
    // Among the enumerators only None reaches this line.
    return "Partita valida per la classifica";
}

const char* const CountVerdictPending = "Verifica della partita in corso...";

// The replay plays onto the member display quiet, which is declared before replay and so is
// already constructed when the Replay is built.
CountJudge::CountJudge(const Recording& recording)
    : header(recording.header), replay(std::make_unique<Replay>(recording, quiet)) {}

CountJudge::~CountJudge() = default;

bool CountJudge::judge(std::int64_t calls) {
    // Once the verdict is found, further calls play nothing and return false.
    if (!replay)
        return false;
    for (std::int64_t i = 0; i < calls; ++i)
        if (!replay->step()) {
            verdict = replay->reproduced() ? countFault(header, replay->game())
                                           : CountFault::NotPlayedToEnd;
            // Dropping the replay frees it and makes done() true, while verdict keeps the result.
            replay.reset();
            return true;
        }
    // The slice of calls was spent before the end; with calls of zero or less nothing is played.
    return false;
}
