// install_data <repo>/data: installs every shipped data file into the data root when it is
// missing (or empty, or all zero bytes), never overwriting a user's file. One step per
// builder; a failed step is reported and the others still run.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "tools/lib/concept_pages_install.h"
#include "tools/lib/data_install.h"
#include "tools/lib/demo_data.h"
#include "tools/lib/demo_material.h"
#include "tools/lib/measuring_standin.h"

namespace {

struct Step {
    const char* what;
    bool (*install)(const std::filesystem::path& dataDir);
};

const Step steps[] = {
    {"weighting table", tinctor::tools::installWeightingTable},
    {"caption tables", tinctor::tools::installCaptions},
    {"demo material", tinctor::tools::installDemoMaterial},
    {"demo data", tinctor::tools::installDemoData},
    {"stand-in measuring program", tinctor::tools::installMeasuringProgram},
    {"concept pages", tinctor::tools::installConceptPages},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: install_data <repo>/data\n";
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];
    bool ok = true;
    for (const Step& step : steps) {
        if (!step.install(dataDir)) {
            std::cerr << "install_data: " << step.what << " not installed\n";
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
