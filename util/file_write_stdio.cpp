// Whole files written through C streams, on Windows and POSIX alike, in binary mode so that
// every platform writes the same bytes.
#include <cstdio>
#include <memory>

#include "util/platform_io.h"
#include "util/platform_stdio.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::FILE* OpenFor(const std::string& path, FileWrite mode) {
    return mode == FileWrite::CreateNewSynced ? CreateNewFile(path)
                                              : std::fopen(path.c_str(), "wb");
}

} // namespace

WriteOutcome WriteFileBytes(const std::string& path, const std::string& bytes, FileWrite mode) {
    FilePtr f(OpenFor(path, mode));
    if (!f)
        return WriteOutcome::OpenFailed;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    if (ok && mode != FileWrite::Replace)
        ok = SyncFileToDisk(f.get());
    // The close writes what the stream still holds: its failure is a failed write too.
    if (std::fclose(f.release()) != 0)
        ok = false;
    return ok ? WriteOutcome::Written : WriteOutcome::WriteFailed;
}
