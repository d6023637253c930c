// The file name of a leaderboard line's recording, the same in every edition.
//
// The name is the line, escaped, then '_', the start of the game and ".replay":
//   "00035000 MARIO        Livello 10", 2026-01-01 12:00:00.000
//   -> "00035000-MARIO--------Livello-10_20260101-120000-000.replay"
// Letters and digits stay; a blank becomes '-'; every other byte (and '-' itself) becomes
// '%' and two upper-case hex digits. Only letters, digits, '-', '%', '_' and '.' are left,
// which every file system takes, whatever the Latin-1 bytes of the name. A line whose
// escaped form would pass 96 characters keeps its first 80 and adds '~' and 16 hex digits of
// a hash of the whole line, so that no name grows too long for a Windows path.
#pragma once

#include <string>

#include "game/clock.h"

// The part of the file name that stands for the line.
std::string replayLineKey(const std::string& line);
// The whole file name of the line's recording of a game started at `start`.
std::string replayFileName(const std::string& line, const LocalTime& start);
// The line part of a file name made by replayFileName, and its start time; false for any
// other name.
bool parseReplayFileName(const std::string& fileName, std::string& lineKey, LocalTime& start);
