#include "engine/records/phrase_list.h"

#include <algorithm>
#include <filesystem>
#include <type_traits>
#include <vector>

#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"
#include "engine/state/working_state.h"
#include "platform/cp950.h"
#include "platform/record_file.h"

namespace tinctor::engine {

namespace {
// Characters of a list text (the length of the list buffer).
template <class>
struct TextLength;
template <std::size_t N>
struct TextLength<platform::FixedText<N>> {
    static constexpr std::size_t value = N;
};
}  // namespace

bool readPhrasePage(int page, PhrasePage& texts) {
    // One open and one run read for the page, as 70 reads of TextListFile would answer: the
    // list is pre-sized the same way, and the buffer ends holding the page's last text.
    auto& buffer = shared().TextListBuffer;
    constexpr std::size_t Length = TextLength<std::remove_reference_t<decltype(buffer)>>::value;
    platform::RecordFile file(textListPath(shared().PhraseListNumber), platform::blankText(Length));
    if (!file.ok()) {
        buffer.clear();
        texts.fill(buffer.text());
        return false;
    }
    file.presize(shared().PhraseListNumber == 10 ? PhraseListRecords : 0);
    std::array<uint8_t, Length * PhrasesPerPage> run;
    file.readRun(firstPhraseRecord(page), run);
    for (std::size_t i = 0; i < PhrasesPerPage; ++i) {
        std::copy_n(run.begin() + static_cast<std::ptrdiff_t>(i * Length), Length, buffer.bytes().begin());
        texts[i] = buffer.text();
    }
    return true;
}

bool savePhrasePage(int page, const PhrasePage& texts) {
    // The page's 70 texts land together (engine/records/record_batch.h), as 70 writes of
    // TextListFile would leave them; the buffer ends holding the page's last text, as theirs did.
    auto& buffer = shared().TextListBuffer;
    const int16_t list = shared().PhraseListNumber;
    const std::vector<uint8_t> blank = platform::blankText(buffer.bytes().size());
    const RecordFileShape shape{list == 10 ? PhraseListRecords : 0, 0, TextListMaxRecord};
    const std::filesystem::path path = textListPath(list);
    RecordBatch batch;
    for (int i = 0; i < PhrasesPerPage; ++i) {
        buffer.setText(platform::trimmed(texts[static_cast<std::size_t>(i)]));  // blanks NUL, LF, CR
        batch.put(path, firstPhraseRecord(page) + i, buffer.bytes(), blank, shape);
    }
    return batch.commit();
}

std::string phrasePickText(std::string_view text) {
    std::string picked = platform::trimmed(text);
    platform::blankControlChars(picked, picked.size());
    return platform::trimmed(picked);
}

}  // namespace tinctor::engine
