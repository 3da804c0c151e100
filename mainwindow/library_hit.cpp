// The colour-library hits behind the rows of the job list while it shows them: a hit number
// resolved to the archived job it stands for. Loading a hit as a trial dyeing of the job on
// the screen belongs to the colour-library link.
#include "engine/records/list_files.h"
#include "engine/records/text_record_file.h"
#include "engine/state/working_state.h"
#include "mainwindow/main_window.h"

namespace tinctor::mainwindow {

using engine::shared;

bool MPPPM::CCS222(int32_t entry, int32_t& record, std::string& book, std::string& month) {
    const int16_t library = shared().LibraryPickList == 1 ? 1 : 2;
    auto& lists = engine::listFiles();
    int32_t at = engine::ResultListMaxRecord, unused = 0;
    if (!engine::ResultListFile(engine::ReadRecord, at, library, unused)) return false;
    const int32_t hits = lists.ResultPair.Index;
    if (entry < 1 || entry > hits) return false;
    at = entry;
    if (!engine::ResultListFile(engine::ReadRecord, at, library, unused)) return false;
    int32_t index = lists.ResultPair.Index;
    if (index < 1 || !engine::ColourLibraryFile(engine::ReadRecord, index, library)) return false;
    const auto& hit = lists.LibraryBuffer;
    const bool bookLetter = hit.Book.size() == 1 && hit.Book[0] >= 'A' && hit.Book[0] <= 'L';
    if (hit.JobRecord < 1 || !bookLetter || hit.Month.size() != 4) return false;
    record = hit.JobRecord;
    book = hit.Book;
    month = hit.Month;
    return true;
}

}  // namespace tinctor::mainwindow
