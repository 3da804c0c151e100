/*
 * Moves a page of phrases between its consecutive list records and an array, one at a time through
 * the shared text buffer, and tidies a picked phrase.
 */
#include "engine/phrase_list.h"

#include "engine/list_files.h"
#include "engine/working_state.h"
#include "platform/cp950.h"

namespace tinctor::engine {

namespace {
constexpr int16_t ReadMode = 1, WriteMode = 2;
}

bool readPhrasePage(int page, PhrasePage& texts) {
    bool ok = true;
    auto& buffer = shared().TextListBuffer;
    for (int i = 0; i < PhrasesPerPage; ++i) {
        int32_t record = firstPhraseRecord(page) + i;
        int16_t list = 0;
        // Without this, a failed read could pass on the previous phrase's text.
        buffer.clear();
        if (!TextListFile(ReadMode, record, list)) ok = false;
        texts[static_cast<std::size_t>(i)] = buffer.text();
    }
    return ok;
}

bool savePhrasePage(int page, const PhrasePage& texts) {
    bool ok = true;
    auto& buffer = shared().TextListBuffer;
    for (int i = 0; i < PhrasesPerPage; ++i) {
        int32_t record = firstPhraseRecord(page) + i;
        int16_t list = 0;
        buffer.setText(platform::trimmed(texts[static_cast<std::size_t>(i)]));  // blanks NUL, LF, CR
        // The loop goes on after a failure, so false can mean a partly saved page.
        if (!TextListFile(WriteMode, record, list)) ok = false;
    }
    return ok;
}

std::string phrasePickText(std::string_view text) {
    std::string picked = platform::trimmed(text);
    platform::blankControlChars(picked, picked.size());
    // Control characters blanked at either end need this second trim.
    return platform::trimmed(picked);
}

}  // namespace tinctor::engine
