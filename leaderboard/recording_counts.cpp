// The game's own conditions for a leaderboard line, checked on a recording played back.
#include "leaderboard/recording_counts.h"

#include "leaderboard/player_name.h"

namespace {

// Why no idle screen leaves these taken-over values; empty when one can.
std::string takenOverFault(const RecordingHeader& h) {
    // Only a tick sets a stamp or counts a step, and the first tick sets both stamps.
    if (!h.ticked && (h.hasMoveStamp || h.hasMarqueeStamp || h.stepCounter != 0))
        return "a stamp or step count before the first tick";
    if (h.ticked && (!h.hasMoveStamp || !h.hasMarqueeStamp))
        return "a stamp missing after the first tick";
    if (h.hasMoveStamp && h.moveStampMs > h.startMs)
        return "the last step's time after the start";
    if (h.hasMarqueeStamp && h.marqueeStampMs > h.startMs)
        return "the marquee's time after the start";
    return std::string();
}

} // namespace

std::string whyNotCounted(const RecordingHeader& header, const Game& ended) {
    if (!ended.scoreCounts())
        return ended.infiniteLives ? "infinite lives" : "no points";
    if (!isStoredName(header.playerName))
        return "a name the game does not store";
    const std::string taken = takenOverFault(header);
    if (!taken.empty())
        return "taken-over values no idle screen leaves: " + taken;
    return std::string();
}
