// The C-stream hooks of the system's files, on which file_write_stdio.cpp writes whole
// files (implemented in platform_posix.cpp and platform_win32.cpp).
#pragma once

#include <cstdio>
#include <string>

// Flushes the C stream and asks the system to write the file's data to disk.
bool SyncFileToDisk(std::FILE* f);

// Creates a file that does not exist yet and opens it for binary writing; null when the
// name is taken by anything at all (a file, a folder, a link, even a dangling one).
std::FILE* CreateNewFile(const std::string& path);
