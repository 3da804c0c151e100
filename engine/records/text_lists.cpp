// The 40-character text lists (phrases, candidate combinations) and the dye-code sets.
#include "engine/records/list_files.h"
#include "engine/records/record_batch.h"
#include "engine/records/text_record_file.h"
#include "engine/records/typed_record_file.h"
#include "engine/state/working_state.h"
#include "platform/host_path.h"
#include "platform/numeric_text.h"

namespace tinctor::engine {

std::filesystem::path textListPath(int16_t list) {
    std::filesystem::path path = platform::hostPath(shared().DataRoot + "\\zqKS\\bbmm" + platform::formatNumber(list, "00") + ".DAT");
    // A phrase page SAVE cut off in its change is completed or removed before a list is looked at.
    recoverRecordChanges(path.parent_path());
    return path;
}

std::filesystem::path dyeCodeSetPath() { return platform::hostPath(shared().DataRoot + "\\vrl\\D9D9D9A.DAT"); }

bool TextListFile(int16_t mode, int32_t& record, int16_t& list) {
    list = shared().PhraseListNumber;
    const int32_t presize = list == 10 ? PhraseListRecords : 0;
    return textRecordCall(textListPath(list), mode, record, {presize, TextListMaxRecord}, shared().TextListBuffer);
}

bool TextListFileBySet(int16_t mode, int32_t& record, int16_t list) {
    constexpr int16_t BlankRecord = 4;
    if (mode == BlankRecord) {
        // Blanks the record without touching the buffer.
        platform::RecordFile file(textListPath(list), platform::blankText(40));
        return file.ok() && file.write(record, file.blankRecord(), TextListMaxRecord);
    }
    return textRecordCall(textListPath(list), mode, record, {0, TextListMaxRecord, false}, shared().TextListBuffer);
}

bool DyeCodeSetFile(int16_t mode, int32_t& record) {
    return typedRecordCall(dyeCodeSetPath(), mode, record, {DyeCodeSetRecords, DyeCodeSetRecords},
                           listFiles().DyeCodeSetBuffer);
}

}  // namespace tinctor::engine
