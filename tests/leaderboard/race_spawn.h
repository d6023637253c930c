// Starting copies of the running program and waiting for them (per platform).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using ChildProcess = std::intptr_t;
const ChildProcess kNoChild = -1;

// Starts this same program with these arguments; kNoChild when it cannot be started.
ChildProcess SpawnSelf(const std::vector<std::string>& args);
// Waits for the copy to end; true when it ended with exit code 0.
bool WaitSucceeded(ChildProcess child);
