// Feeds arbitrary bytes as the concept page file: every page the reader keeps fits the
// window's 48 lines, in palette colours 0-15, with texts a label can show; the file read from
// the data root gives the same pages as the text; the file is left as it was.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/concept/concept_pages.h"
#include "fuzz/fuzz_support.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;

void check(const ConceptPage& page) {
    if (page.count < 0 || page.count > ConceptPageLines) std::abort();
    for (long k = 0; k <= 200; ++k) {
        if ((k == 0 || k > page.count) && !page.texts[k].empty()) std::abort();
        if (page.colours[k] < 0 || page.colours[k] > 15) std::abort();
        for (char c : page.texts[k])
            if (static_cast<unsigned char>(c) < 0x20) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        return tinctor::platform::makeFolders("D:\\DOZI");
    }();
    if (!ready) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const ConceptPages parsed = parseConceptPages(input);
    for (const auto& [name, page] : parsed.pages) check(page);

    tinctor::fuzz::replaceFile(conceptPagesPath(), reinterpret_cast<const uint8_t*>(input.data()), input.size());
    const std::string first = parsed.pages.empty() ? std::string("MOD012") : parsed.pages.begin()->first;
    ConceptPage page;
    const ConceptRead read = readConceptPage(first, page);
    if ((read == ConceptRead::Found) != (parsed.pages.count(first) == 1)) std::abort();
    if (read == ConceptRead::Found) {
        const ConceptPage& expected = parsed.pages.at(first);
        if (page.count != expected.count || !(page.texts == expected.texts) || !(page.colours == expected.colours))
            std::abort();
    }
    if (tinctor::fuzz::fileText(conceptPagesPath()) != input) std::abort();
    return 0;
}
