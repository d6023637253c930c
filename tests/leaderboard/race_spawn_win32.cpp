// Starting copies of the running program and waiting for them, on Windows.
#include <windows.h>

#include "tests/leaderboard/race_spawn.h"

ChildProcess SpawnSelf(const std::vector<std::string>& args) {
    char self[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
    // Zero means failure, and a length of MAX_PATH means the path was cut short; neither names the
    // program.
    if (length == 0 || length >= MAX_PATH)
        return kNoChild;
    // Every argument quoted; none of ours holds a quote.
    std::string commandLine = std::string("\"") + self + "\"";
    for (const std::string& a : args)
        commandLine += " \"" + a + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessA may write into its command-line buffer, so it gets the string's own writable
    // storage.
    if (!CreateProcessA(self, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return kNoChild;
    CloseHandle(process.hThread);
    // The process handle travels as the integer ChildProcess; WaitSucceeded closes it, so each
    // copy is waited for once.
    return reinterpret_cast<ChildProcess>(process.hProcess);
}

bool WaitSucceeded(ChildProcess child) {
    HANDLE process = reinterpret_cast<HANDLE>(child);
    // Starting at 1, a failed wait or exit-code read never counts as success.
    DWORD code = 1;
    const bool ended = WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 &&
                       GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return ended && code == 0;
}
