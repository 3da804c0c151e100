#pragma once
// The caption table: one file of numbered texts per language, d:\dozi\advrl<n>.zq
// (1 English, 2 Traditional Chinese, 3 Simplified Chinese), 82-byte records: an 80-byte
// text of which characters 1..70 are shown, and a signed 16-bit integer that only record
// 1000 of language file 1 uses (the chosen language). Text number t is record t. The texts
// of languages 1 and 2 are code page 950; those of language 3 code page 936, as the same
// program reads them on a Simplified Chinese system (code page 950 has no Simplified forms).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fixed_text.h"

namespace tinctor::colour {

inline constexpr std::size_t CaptionRecordBytes = 82;
inline constexpr std::size_t CaptionTextBytes = 80;
inline constexpr std::size_t CaptionShownBytes = 70;
inline constexpr int32_t CaptionMinimumRecords = 1200;
inline constexpr int32_t CaptionMaxRecord = 9999;    // largest text number a write accepts
inline constexpr int32_t LanguageRecord = 1000;      // of language file 1
inline constexpr int16_t DefaultLanguage = 2;
inline constexpr int16_t LanguageCount = 3;

struct CaptionRecord {
    platform::FixedText<CaptionTextBytes> Text;
    int16_t Number = 0;
    bool operator==(const CaptionRecord&) const = default;
};
void encodeCaptionRecord(const CaptionRecord& record, platform::Bytes out);
CaptionRecord decodeCaptionRecord(platform::ConstBytes in);

// Caption module state: one instance, captions().
struct Captions {
    int16_t CurrentLanguage = 0;  // 0 = not yet chosen; becomes 2 at the next access
    CaptionRecord TextRecord;     // the one record buffer of the caption files
    std::string CurrentText;      // the last text read, characters 1..70 trimmed

    void reset() { *this = Captions{}; }
};
Captions& captions();

// The file of a language (outside 1..3 taken as 2).
std::filesystem::path captionFilePath(int16_t language);

// The blank record of the caption files.
std::vector<uint8_t> blankCaptionRecord();

// The code page of a language's texts: 936 for language 3, 950 for the others.
platform::CodePage captionCodePage(int16_t language);

enum CaptionOp : int16_t { CaptionCount = 0, CaptionRead = 1, CaptionWrite = 2 };

// The access routine. CurrentLanguage 0 becomes 2; language 0 becomes CurrentLanguage; a
// language outside 1..3 is taken as 2 (both the caller's variable and CurrentLanguage receive
// the number used). The file is opened, brought to 1200 records when shorter (the records it
// holds are kept), the op carried out, and the file closed.
//   op 0: n := record count; op 1: when n > 0 read record n into TextRecord (characters
//   71..80 blanked, never splitting a double-byte character; a record past the end reads
//   blank); then CurrentText := trimmed text of TextRecord in the language's code page; op 2: when n > 0 write
//   TextRecord as record n (NULs become blanks; n below 1 or above 9999 refused).
// Returns false when the file cannot be used or a write is refused or fails.
bool CaptionTableFile(int16_t op, int32_t& n, int16_t& language);

// The number of caption records written so far (op 2): a text read before may have changed
// when it grew.
uint64_t captionWrites();

// The text number `n` in the current language (op 1, language 0): CurrentText afterwards.
std::string captionText(int32_t n);

// Start-up: CurrentLanguage := the integer of record 1000 of language file 1.
int16_t readStoredLanguage();
// The user's pick: CurrentLanguage and the record's integer := language, written as record
// 1000 of language file 1. A language below 1 only re-reads the stored choice. Returns false
// when the write failed.
bool storeLanguageChoice(int16_t language);
// The same choice made in CurrentLanguage and the record buffer, written by the caller: the
// image record 1000 of language file 1 receives (so that it can land with other records).
std::vector<uint8_t> languageChoiceRecord(int16_t language);

// Each of the first `length` characters of `text` that is NUL, LF or CR becomes a blank.
void BlankControlChars(std::string& text, std::size_t length);

}  // namespace tinctor::colour
