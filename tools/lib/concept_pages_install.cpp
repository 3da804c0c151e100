/*
 * Copies the shipped page text byte for byte to the place the engine reads it from, unless a file
 * with content is already there. The target is checked first, so a kept file needs no readable
 * source. The parse serves only to print problems; its result is neither written nor able to fail
 * the step.
 */
#include "tools/lib/concept_pages_install.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "engine/concept/concept_pages.h"
#include "tools/lib/data_install.h"

namespace tinctor::tools {

namespace fs = std::filesystem;

fs::path conceptPagesSource(const fs::path& dataDir) { return dataDir / "concept_pages.txt"; }

bool installConceptPages(const fs::path& dataDir) {
    const fs::path target = engine::conceptPagesPath();
    if (!needsInstall(target)) {
        std::cout << "kept " << target.string() << "\n";
        return true;
    }
    const fs::path source = conceptPagesSource(dataDir);
    std::ifstream in(source, std::ios::binary);
    const std::vector<uint8_t> image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The buffer iterators leave the stream state alone, so !in means that the open failed, not
    // that the end was reached.
    if (!in || image.empty()) {
        std::cerr << "concept pages: cannot read " << source.string() << "\n";
        return false;
    }
    // The shipped file is installed as it is; what the window would drop is named here.
    const engine::ConceptPages pages = engine::parseConceptPages({reinterpret_cast<const char*>(image.data()), image.size()});
    for (const auto& problem : pages.problems) std::cerr << source.string() << ": " << problem << "\n";
    // Kept is still possible here, because installFile checks the target again and it may have
    // been filled since.
    switch (installFile(target, image)) {
        case InstallResult::Installed: std::cout << "installed " << target.string() << "\n"; return true;
        case InstallResult::Kept: std::cout << "kept " << target.string() << "\n"; return true;
        case InstallResult::Failed: std::cerr << "cannot write " << target.string() << "\n"; return false;
    }
    return false;
}

}  // namespace tinctor::tools
