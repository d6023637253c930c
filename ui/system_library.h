// SystemLibrary: a DLL of the system's folder loaded when a command first needs it.
#pragma once

#include <windows.h>

namespace OrvoUtility {

// A DLL from the system's own folder (never one beside the program), loaded while the object
// lives. What only a rarely used command needs (the open-file dialog, which brings several
// more DLLs with it) is then loaded on that command, not at every start of the program.
class SystemLibrary {
  public:
    explicit SystemLibrary(const wchar_t* name);
    ~SystemLibrary();
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // The library's function of that name as `Function` (a pointer type), or null when the
    // library or the function is missing.
    template <typename Function> Function Find(const char* name) const {
        if (module == nullptr) {
            return nullptr;
        }
        // Through void (*)(), the one function type every other may be cast to and from.
        return reinterpret_cast<Function>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }

  private:
    HMODULE module = nullptr;
};

} // namespace OrvoUtility
