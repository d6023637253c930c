// The leaderboard's recordings as one text for the browser's storage, and back.
#pragma once

#include <map>
#include <string>

// File name -> the recording's bytes.
using ReplayFiles = std::map<std::string, std::string>;

// One line per recording: its file name, a blank and its bytes in base64 (ASCII only, so the
// text survives any storage).
std::string replayStoreText(const ReplayFiles& files);
// The recordings of such a text; a line that is not one (a name that is no recording name,
// damaged base64) is skipped, never played or written.
ReplayFiles replayFilesOf(const std::string& text);

// Bytes as base64, and back (false for anything but whole, well-formed base64).
std::string toBase64(const std::string& bytes);
bool fromBase64(const std::string& text, std::string& out);
