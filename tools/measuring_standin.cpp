// The stand-in measuring program, installed as d:\dozi\hk4700B.exe. Started by a measuring
// window with no arguments, it answers that window's request from its queue folder; see
// tools/lib/measuring_standin.h. "measuring_standin --install" puts it in place.
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include "tools/lib/measuring_standin.h"

int main(int argc, char** argv) {
    using namespace tinctor::tools;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (argc == 2 && std::strcmp(argv[1], "--install") == 0) return installMeasuringStandin(self) == StandinInstall::Failed;
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << standinMarker() << "\n";
        return 0;
    }
    const StandinSwitches switches = standinSwitchesFromEnvironment(self.parent_path());
    if (switches.silent) return 0;
    if (switches.slowMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(switches.slowMs));
    return answerRequest(switches) == StandinOutcome::Answered ? 0 : 1;
}
