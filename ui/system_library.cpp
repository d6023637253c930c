// SystemLibrary: LoadLibraryW by the system folder's full path.
#include "ui/system_library.h"

#include <string>

namespace OrvoUtility {

// A length of 0 means failure, and one of MAX_PATH or more means the folder did not fit. Either
// way module stays null, so Find answers null.
SystemLibrary::SystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    module = LoadLibraryW(path.c_str());
}

SystemLibrary::~SystemLibrary() {
    if (module != nullptr) {
        FreeLibrary(module);
    }
}

} // namespace OrvoUtility
