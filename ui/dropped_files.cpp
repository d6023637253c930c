// DroppedFiles: reads the paths of a drop and gives its handle back to the system.
#include "ui/dropped_files.h"

namespace OrvoUtility {

DroppedFiles::~DroppedFiles() {
    if (drop != nullptr) {
        DragFinish(drop);
    }
}

std::vector<std::wstring> DroppedFiles::Paths() const {
    std::vector<std::wstring> paths;
    if (drop == nullptr) {
        return paths;
    }
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length + 1, L'\0');
        const UINT copied = DragQueryFileW(drop, i, path.data(), length + 1);
        path.resize(copied);
        if (!path.empty()) {
            paths.push_back(path);
        }
    }
    return paths;
}

} // namespace OrvoUtility
