// The player's commands: looking a row up by its id.
#include "game/commands.h"

#include <cstring>

namespace Commands {

const CommandRow* byId(const char* id) {
    if (id == nullptr)
        return nullptr;
    for (const CommandRow& row : table)
        if (std::strcmp(row.id, id) == 0)
            return &row;
    return nullptr;
}

} // namespace Commands
