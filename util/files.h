// Text files as whole lines, the per-user data folder, folders and links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Names one text file and reports on the last read or write of it.
struct LineFile {
    // ReadLines looks at this many bytes at most: a line file holds a few short lines, and a
    // huge or endless one must not cost the program its memory or its time.
    static constexpr std::size_t kReadLimit = 64 * 1024;

    explicit LineFile(std::string p) : path(std::move(p)) {}

    // Every line of the file. Lines end at LF; a CR right before the LF belongs to the line
    // break; a line holding a NUL ends before it; a last line without LF still counts.
    // Only a regular file is read. Of a file longer than kReadLimit only the lines that end
    // within the first kReadLimit bytes are returned.
    std::vector<std::string> ReadLines();
    // Rewrites the file, every line followed by CR LF (on every platform).
    bool WriteLines(std::vector<std::string> lines);
    // Like WriteLines, into a file that must not exist yet: it is created exclusively, so the
    // write never goes through a link or into a file another writer has open.
    bool WriteNewLines(std::vector<std::string> lines);

    bool failed = false;     // the last ReadLines/WriteLines failed (whole or in part)
    bool openFailed = false; // the file did not open (or is not a regular file)
    bool missing = false;    // ReadLines: the file does not exist (openFailed is set too)
    std::string path;
};

// Writes `bytes` into a file that must not exist yet (created exclusively, as
// WriteNewLines does) and syncs it to disk; false when it could not be written whole.
bool WriteNewFile(const std::string& path, const std::string& bytes);

// The whole file as bytes, read in pieces so that memory grows with the file: at most
// `limit` + 1 bytes (a caller that gets more than `limit` knows the file is too large). None
// when it cannot be opened or read, or is not a regular file (as for ReadLines: a pipe or a
// device is never read from).
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit);
// The size in bytes of a regular file, known without reading it, so that a file too large
// for its reader is refused before any of it is in memory. None when it cannot be had, or the
// path is not a regular file.
std::optional<std::uint64_t> FileSizeOf(const std::string& path);
// Rewrites the file with `bytes`; false when it could not be written whole.
bool WriteWholeFile(const std::string& path, const std::string& bytes);

// The user's local application-data folder, or empty. On Windows the shell's
// CSIDL_LOCAL_APPDATA; elsewhere $XDG_DATA_HOME, else $HOME/.local/share.
std::string LocalAppDataFolder();
#ifdef _WIN32
// An existing path as the 8-bit text the file functions here take: in the system code page,
// or in its short form when it holds characters that code page lacks.
std::string AnsiPathOf(const std::wstring& path);
#endif
// Appends the platform's separator ('\' on Windows, '/' elsewhere) unless the path is empty
// or already ends in '/' or '\'.
std::string WithTrailingSeparator(std::string p);
// A file or a directory exists at the path.
bool FileExists(const std::string& p);
// A directory (or a link to one) exists at the path.
bool IsDirectory(const std::string& p);
// A directory exists at the path afterwards; creates one level at most (parents are not
// made). Anything else standing at the path is a failure.
bool EnsureDirectory(const std::string& p);
// Hands a URL, a "mailto:" address or a file to the system's opener; true when the opener
// could be started.
bool OpenLink(const std::string& target);
// The platform's path separator as a one-character string.
const char* PathSeparator();
// Moves `from` over `to` in one step (the old `to` is replaced atomically and the move is
// written through to disk); false, with both files untouched, when it cannot be done.
bool ReplaceFileAtomically(const std::string& from, const std::string& to);
// Removes a file (a link itself, never what it points to); false when it could not be
// removed.
bool RemoveFile(const std::string& p);
// This process's id, for names no other running process uses.
long CurrentProcessId();
