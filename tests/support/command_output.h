#pragma once
// What a shell command prints, for the tests that check a printed page with the PDF tools.
#include <cstdio>
#include <string>

namespace tinctor::testing {

// What `command` prints (empty when it cannot run).
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        ::pclose(p);
    }
    return out;
}

}  // namespace tinctor::testing
