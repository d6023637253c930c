// Text files read and written as whole lines, in binary mode so that every platform
// reads and writes the same bytes (CR LF line ends).
#include "util/files.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "util/platform_io.h"

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;
} // namespace

std::vector<std::string> LineFile::ReadLines() {
    failed = false;
    openFailed = false;
    missing = false;
    std::vector<std::string> lines;
    // One byte past the limit tells a file of exactly kReadLimit bytes from a longer one.
    std::string bytes;
    switch (ReadFileStart(path, kReadLimit + 1, bytes)) {
    case ReadOutcome::Read:
        break;
    case ReadOutcome::Missing:
        missing = true;
        [[fallthrough]];
    case ReadOutcome::OpenFailed:
        failed = true;
        openFailed = true;
        return lines;
    case ReadOutcome::ReadFailed:
        // Lines read before the error are kept, but a part of the file was not seen.
        failed = true;
        break;
    }
    bool complete = !failed && bytes.size() <= kReadLimit;
    if (!complete) {
        // The text after the last line break seen is only the start of a line: leave it out.
        std::string::size_type lf = bytes.rfind('\n', kReadLimit - 1);
        bytes.resize(lf == std::string::npos ? 0 : lf + 1);
    }
    std::string line;
    bool any = false; // something was read since the last line break
    bool cut = false; // a NUL ended the entry; the rest of the line is skipped
    for (char c : bytes) {
        if (c == '\n') {
            if (!cut && !line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
            any = cut = false;
            continue;
        }
        any = true;
        if (c == '\0')
            cut = true;
        else if (!cut)
            line.push_back(c);
    }
    if (any)
        lines.push_back(std::move(line));
    return lines;
}

namespace {

// Every line and its CR LF, flushed, then the data synced to disk; the file is closed.
bool WriteAndClose(FilePtr f, const std::vector<std::string>& lines) {
    bool ok = true;
    for (const std::string& line : lines) {
        if (std::fwrite(line.data(), 1, line.size(), f.get()) != line.size() ||
            std::fwrite("\r\n", 1, 2, f.get()) != 2 || std::fflush(f.get()) != 0) {
            ok = false;
            break;
        }
    }
    if (ok && !SyncFileToDisk(f.get()))
        ok = false;
    if (std::fclose(f.release()) != 0)
        ok = false;
    return ok;
}

} // namespace

bool LineFile::WriteLines(std::vector<std::string> lines) {
    failed = false;
    openFailed = false;
    missing = false;
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        failed = true;
        openFailed = true;
        return false;
    }
    failed = !WriteAndClose(std::move(f), lines);
    return !failed;
}

bool LineFile::WriteNewLines(std::vector<std::string> lines) {
    failed = false;
    openFailed = false;
    missing = false;
    FilePtr f(CreateNewFile(path));
    if (!f) {
        failed = true;
        openFailed = true;
        return false;
    }
    failed = !WriteAndClose(std::move(f), lines);
    return !failed;
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
    FilePtr f(CreateNewFile(path));
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size() &&
              SyncFileToDisk(f.get());
    if (std::fclose(f.release()) != 0)
        ok = false;
    return ok;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f)
        return std::nullopt;
    std::string bytes;
    // The file's size, where it tells, saves the copies of a growing string.
    if (std::fseek(f.get(), 0, SEEK_END) == 0) {
        const long size = std::ftell(f.get());
        if (size > 0)
            bytes.reserve(std::min(static_cast<std::size_t>(size), limit + 1));
        std::rewind(f.get());
    }
    char buffer[4096];
    while (bytes.size() <= limit) {
        const std::size_t want = std::min(sizeof buffer, limit + 1 - bytes.size());
        const std::size_t n = std::fread(buffer, 1, want, f.get());
        bytes.append(buffer, n);
        if (n < want)
            break;
    }
    if (std::ferror(f.get()))
        return std::nullopt;
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    return std::fclose(f.release()) == 0 && written;
}

std::string WithTrailingSeparator(std::string p) {
    if (!p.empty() && p.back() != '/' && p.back() != '\\')
        p += PathSeparator();
    return p;
}
