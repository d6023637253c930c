// The identity's two generated forms agree: the code page 1252 texts the program shows
// (vorbin_identity.h) are the UTF-8 texts that scripts, the page and LEGGIMI.txt get
// (vorbin_identity.txt).
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "vorbin_identity.h"
#include "web/latin1_text.h"

namespace {

// The values of the key=value file; a key given more than once gets its lines joined by
// CR LF, as the program joins the lines of its notice.
std::map<std::string, std::string> readIdentityFile(const char* path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        std::string& value = values[line.substr(0, equals)];
        value += (value.empty() ? "" : "\r\n") + line.substr(equals + 1);
    }
    return values;
}

TEST(Identity, ScriptsGetTheTextsTheProgramShows) {
    auto file = readIdentityFile(VORBIN_IDENTITY_TXT);
    const std::pair<const char*, std::string> fields[] = {
        {"name", VORBIN_NAME},           {"version", VORBIN_VERSION_STRING},
        {"credits", VORBIN_CREDITS},     {"notice", VORBIN_NOTICE},
        {"home_page", VORBIN_HOME_PAGE}, {"help_page", VORBIN_HELP_PAGE},
        {"mail", VORBIN_MAIL},
    };
    for (const auto& [key, latin1] : fields) {
        ASSERT_FALSE(file[key].empty()) << key;
        EXPECT_EQ(file[key], utf8FromLatin1(latin1)) << key;
    }
}

} // namespace
