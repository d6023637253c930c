// The names of the files in one folder on Windows: FindFirstFileA over "<folder>\*".
#include <windows.h>

#include "util/folder_list.h"

namespace {

// A search handle, closed with FindClose when it goes.
class FindHandle {
  public:
    explicit FindHandle(HANDLE h) : handle(h) {}
    ~FindHandle() {
        if (handle != INVALID_HANDLE_VALUE)
            FindClose(handle);
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle; }

  private:
    HANDLE handle;
};

} // namespace

bool ListFiles(const std::string& folder, std::vector<std::string>& names) {
    names.clear();
    const std::string prefix =
        folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder : folder + "\\";
    WIN32_FIND_DATAA found;
    FindHandle search(FindFirstFileA((prefix + "*").c_str(), &found));
    if (search.get() == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND; // an empty folder
    const DWORD skipped =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE;
    do {
        if ((found.dwFileAttributes & skipped) == 0)
            names.push_back(found.cFileName);
    } while (FindNextFileA(search.get(), &found));
    return GetLastError() == ERROR_NO_MORE_FILES;
}
