// Feeds arbitrary bytes as a phrase list: the six pages read, the texts a pick would hand
// back, and the file left as it was (only an empty list 10 changes: it is pre-sized to 420
// blank texts).
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "engine/records/list_files.h"
#include "engine/records/phrase_list.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"

namespace {

using namespace tinctor::engine;
namespace fs = std::filesystem;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        tinctor::fuzz::useTemporaryRootWhenUnset();
        shared().DataRoot = "D:\\ZQ18VRL";
        return tinctor::platform::makeFolders("D:\\ZQ18VRL\\zqKS");
    }();
    if (!ready || size < 1) return 0;
    const int16_t list = data[0] % 2 ? 10 : 13;  // the pre-sized list and one that is not
    ++data;
    --size;
    size = std::min<size_t>(size, 420 * 40 + 100);
    const std::string input(reinterpret_cast<const char*>(data), size);
    shared().PhraseListNumber = list;
    const fs::path file = textListPath(list);
    tinctor::fuzz::replaceFile(file, reinterpret_cast<const uint8_t*>(input.data()), input.size());
    for (int page = 1; page <= PhrasePages; ++page) {
        PhrasePage texts;
        if (!readPhrasePage(page, texts)) std::abort();
        for (const std::string& text : texts) {
            const std::string picked = phrasePickText(text);
            if (picked.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();
            if (!picked.empty() && (picked.front() == ' ' || picked.back() == ' ')) std::abort();
        }
    }
    const std::string after = tinctor::fuzz::fileText(file);
    if (list == 10 && input.empty()) {
        if (after.size() != 420 * 40) std::abort();
    } else if (after != input) {
        std::abort();
    }
    return 0;
}
