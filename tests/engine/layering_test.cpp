// The engine's folders include one another one way only, and never a window folder: a file of
// a lower folder that includes a higher one would tie the record files to the solvers, or the
// solvers to the windows, and the layers could no longer be read (or built) one at a time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/temp_root.h"

namespace tinctor::testing {
namespace {

namespace fs = std::filesystem;

// What each engine folder may include besides itself (and colour/, platform/, the standard
// library). The order of the table is the order of the layers.
const std::map<std::string, std::set<std::string>>& allowedIncludes() {
    static const std::map<std::string, std::set<std::string>> allowed = {
        {"state", {}},
        {"records", {"state"}},
        {"dyes", {"state", "records"}},
        {"recipes", {"state", "records", "dyes"}},
        {"search", {"state", "records", "dyes", "recipes"}},
        {"jobs", {"state", "records", "dyes", "recipes"}},
        {"library", {"state", "records", "dyes", "recipes", "jobs"}},
        {"huecircle", {"state", "records", "dyes", "recipes"}},
        {"qc", {"state", "records"}},
        {"concept", {"state", "records"}},
    };
    return allowed;
}

fs::path engineDir() { return sourceDataDir().parent_path() / "engine"; }

// Every project include of one file: "engine/dyes/dye_records.h" and the like.
std::vector<std::string> projectIncludes(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> found;
    std::string line;
    while (std::getline(in, line)) {
        const std::string prefix = "#include \"";
        if (line.rfind(prefix, 0) != 0) continue;
        const auto end = line.find('"', prefix.size());
        if (end != std::string::npos) found.push_back(line.substr(prefix.size(), end - prefix.size()));
    }
    return found;
}

TEST(EngineLayering, EverySourceFileSitsInAKnownFolder) {
    ASSERT_TRUE(fs::is_directory(engineDir())) << engineDir();
    for (const auto& entry : fs::directory_iterator(engineDir())) {
        if (entry.is_directory()) {
            EXPECT_TRUE(allowedIncludes().count(entry.path().filename().string()))
                << "an engine folder without a place in the layers: " << entry.path();
        } else {
            EXPECT_EQ(entry.path().filename(), "CMakeLists.txt") << "a file outside the engine's folders: " << entry.path();
        }
    }
}

TEST(EngineLayering, IncludesRunOneWayAndNeverIntoAWindowFolder) {
    int filesRead = 0;
    for (const auto& [folder, allowed] : allowedIncludes()) {
        const fs::path dir = engineDir() / folder;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        for (const auto& entry : fs::directory_iterator(dir)) {
            ++filesRead;
            for (const std::string& include : projectIncludes(entry.path())) {
                std::istringstream parts(include);
                std::string top, sub;
                std::getline(parts, top, '/');
                std::getline(parts, sub, '/');
                if (top == "colour" || top == "platform") continue;
                ASSERT_EQ(top, "engine") << entry.path() << " includes " << include;
                EXPECT_TRUE(sub == folder || allowed.count(sub))
                    << entry.path() << " includes " << include << ", against the layers";
            }
        }
    }
    EXPECT_GT(filesRead, 100);
}

}  // namespace
}  // namespace tinctor::testing
