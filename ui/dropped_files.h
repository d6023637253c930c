// DroppedFiles: the files of one WM_DROPFILES, owning its HDROP until it goes.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace OrvoUtility {

class DroppedFiles {
  public:
    explicit DroppedFiles(HDROP drop) : drop(drop) {}
    ~DroppedFiles();
    DroppedFiles(const DroppedFiles&) = delete;
    DroppedFiles& operator=(const DroppedFiles&) = delete;

    // Every path the drop holds, in its order; none for a null handle.
    std::vector<std::wstring> Paths() const;

  private:
    HDROP drop;
};

} // namespace OrvoUtility
