// The caption table files and the language choice kept in record 1000 of language file 1.
#include "colour/caption_table.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp950.h"
#include "platform/host_path.h"
#include "platform/record_file.h"

namespace tinctor::colour {
namespace {

using platform::RecordFile;

int16_t usableLanguage(int16_t language) {
    return language >= 1 && language <= LanguageCount ? language : DefaultLanguage;
}

}  // namespace

std::vector<uint8_t> blankCaptionRecord() {
    std::vector<uint8_t> image(CaptionRecordBytes, ' ');
    platform::putI16(image, CaptionTextBytes, 0);
    return image;
}

Captions& captions() {
    static Captions state;
    return state;
}

void encodeCaptionRecord(const CaptionRecord& record, platform::Bytes out) {
    auto text = record.Text.bytes();
    std::copy(text.begin(), text.end(), out.begin());
    platform::putI16(out, CaptionTextBytes, record.Number);
}

CaptionRecord decodeCaptionRecord(platform::ConstBytes in) {
    CaptionRecord record;
    std::copy(in.begin(), in.begin() + CaptionTextBytes, record.Text.bytes().begin());
    record.Number = platform::getI16(in, CaptionTextBytes);
    return record;
}

std::filesystem::path captionFilePath(int16_t language) {
    return platform::hostPath("d:\\dozi\\advrl" + std::to_string(usableLanguage(language)) + ".zq");
}

platform::CodePage captionCodePage(int16_t language) {
    return usableLanguage(language) == 3 ? platform::CodePage::Cp936 : platform::CodePage::Cp950;
}

namespace {
uint64_t writesMade = 0;
}  // namespace

uint64_t captionWrites() { return writesMade; }

bool CaptionTableFile(int16_t op, int32_t& n, int16_t& language) {
    Captions& s = captions();
    if (s.CurrentLanguage == 0) s.CurrentLanguage = DefaultLanguage;
    if (language == 0) language = s.CurrentLanguage;
    language = usableLanguage(language);
    s.CurrentLanguage = usableLanguage(s.CurrentLanguage);

    // The folder is made when the file cannot be opened without it (the first use).
    std::optional<RecordFile> file(std::in_place, captionFilePath(language), blankCaptionRecord());
    if (!file->ok() && platform::makeFolders("d:\\dozi"))
        file.emplace(captionFilePath(language), blankCaptionRecord());
    if (!file->ok()) {
        if (op == CaptionRead) s.CurrentText.clear();
        return false;
    }
    // A short file is brought to 1200 records; the records it holds stay as they are.
    if (file->count() < CaptionMinimumRecords) file->extendWithBlanks(CaptionMinimumRecords);

    std::vector<uint8_t> image(CaptionRecordBytes);
    switch (op) {
        case CaptionCount:
            n = file->count();
            return true;
        case CaptionRead: {
            if (n > 0) {
                // A text number beyond the file reads as an empty text.
                file->read(n, image);
                s.TextRecord = decodeCaptionRecord(image);
                // Only characters 1..70 are shown; a double-byte character is never split.
                auto text = s.TextRecord.Text.bytes();
                const std::size_t keep = platform::cp950FitLength(text.first(CaptionShownBytes + 1), CaptionShownBytes);
                std::fill(text.begin() + static_cast<std::ptrdiff_t>(keep), text.end(), ' ');
            }
            s.CurrentText = s.TextRecord.Text.text(captionCodePage(language));
            return true;
        }
        case CaptionWrite: {
            if (n <= 0) return false;  // no record below 1: nothing written, and said so
            ++writesMade;
            for (uint8_t& b : s.TextRecord.Text.bytes())
                if (b == 0) b = ' ';
            encodeCaptionRecord(s.TextRecord, image);
            return file->write(n, image, CaptionMaxRecord);
        }
        default:
            return false;
    }
}

std::string captionText(int32_t n) {
    int16_t language = 0;
    CaptionTableFile(CaptionRead, n, language);
    return captions().CurrentText;
}

int16_t readStoredLanguage() {
    int32_t n = LanguageRecord;
    int16_t language = 1;
    CaptionTableFile(CaptionRead, n, language);
    Captions& s = captions();
    s.CurrentLanguage = s.TextRecord.Number;
    return s.CurrentLanguage;
}

std::vector<uint8_t> languageChoiceRecord(int16_t language) {
    Captions& s = captions();
    s.CurrentLanguage = usableLanguage(language);
    s.TextRecord.Number = s.CurrentLanguage;
    // As a write of the record gives it: NULs become blanks.
    for (uint8_t& b : s.TextRecord.Text.bytes())
        if (b == 0) b = ' ';
    std::vector<uint8_t> image(CaptionRecordBytes);
    encodeCaptionRecord(s.TextRecord, image);
    return image;
}

bool storeLanguageChoice(int16_t language) {
    if (language < 1) {
        readStoredLanguage();
        return true;
    }
    Captions& s = captions();
    s.CurrentLanguage = usableLanguage(language);
    s.TextRecord.Number = s.CurrentLanguage;
    int32_t n = LanguageRecord;
    int16_t file = 1;
    return CaptionTableFile(CaptionWrite, n, file);
}

void BlankControlChars(std::string& text, std::size_t length) {
    // Counts characters, not bytes: a UTF-8 continuation byte does not start a character.
    std::size_t seen = 0;
    for (char& ch : text) {
        const auto u = static_cast<unsigned char>(ch);
        if ((u & 0xC0) == 0x80) continue;
        if (seen++ >= length) break;
        if (platform::isBlankedControl(ch)) ch = ' ';
    }
}

}  // namespace tinctor::colour
