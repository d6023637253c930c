// Text files read and written as whole lines, the same bytes on every platform (CR LF line
// ends), and whole files as bytes, through the platform's hooks (platform_io.h).
#include "util/files.h"

#include <limits>

#include "util/platform_io.h"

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

// Every line followed by CR LF, written as the whole file in one go.
bool WriteLinesAs(LineFile& file, const std::vector<std::string>& lines, FileWrite mode) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    const WriteOutcome outcome = WriteFileBytes(file.path, text, mode);
    file.failed = outcome != WriteOutcome::Written;
    file.openFailed = outcome == WriteOutcome::OpenFailed;
    file.missing = false;
    return !file.failed;
}

} // namespace

bool LineFile::WriteLines(std::vector<std::string> lines) {
    return WriteLinesAs(*this, lines, FileWrite::ReplaceSynced);
}

bool LineFile::WriteNewLines(std::vector<std::string> lines) {
    return WriteLinesAs(*this, lines, FileWrite::CreateNewSynced);
}

bool WriteNewFile(const std::string& path, const std::string& bytes) {
    return WriteFileBytes(path, bytes, FileWrite::CreateNewSynced) == WriteOutcome::Written;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t limit) {
    // One byte past the limit tells the caller that the file is larger.
    const std::size_t wanted = limit < std::numeric_limits<std::size_t>::max() ? limit + 1 : limit;
    std::string bytes;
    if (ReadFileStart(path, wanted, bytes) != ReadOutcome::Read)
        return std::nullopt;
    return bytes;
}

std::optional<std::uint64_t> FileSizeOf(const std::string& path) {
    std::uint64_t size = 0;
    if (!RegularFileSize(path, size))
        return std::nullopt;
    return size;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    return WriteFileBytes(path, bytes, FileWrite::Replace) == WriteOutcome::Written;
}

std::string WithTrailingSeparator(std::string p) {
    if (!p.empty() && p.back() != '/' && p.back() != '\\')
        p += PathSeparator();
    return p;
}
