// The names of the files in one folder.
#pragma once

#include <string>
#include <vector>

// The names (without the folder) of the regular files directly in `folder`, in no set
// order; sub-folders, links and other entries are left out. False when the folder cannot be
// read; `names` then holds what was listed before the failure.
bool ListFiles(const std::string& folder, std::vector<std::string>& names);
