/*
 * Turns a UTF-8 text source into the byte image of a caption file. The reader passes a file's
 * bytes to the parser, which gathers texts by number together with a list of problems; the image
 * builder then goes through the record numbers in order and encodes what it finds for each. A
 * problem does not stop the parse, so a caller has to look at both texts and problems. Parser and
 * builder must be given the same language, because it selects the code page that texts are checked
 * against and stored in.
 */
#include "tools/lib/caption_builder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "colour/caption_table.h"
#include "platform/cp950.h"

namespace tinctor::tools {

namespace fs = std::filesystem;

CaptionSource parseCaptionSource(const std::string& content, int16_t language) {
    CaptionSource out;
    const platform::CodePage codePage = colour::captionCodePage(language);
    const std::string codePageName = codePage == platform::CodePage::Cp936 ? "936" : "950";
    // emplace leaves an existing entry alone, so this keeps the first line of a number while texts
    // takes the last.
    std::map<int32_t, int> definedOn;  // text number -> line of its first definition
    std::istringstream in(content);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const auto tab = line.find('\t');
        const std::string digits = line.substr(0, tab);
        // Without a tab, digits is the whole line, so the missing tab needs its own test. The
        // limit of four digits keeps std::stoi from overflowing; 0012 passes and means 12.
        if (tab == std::string::npos || digits.empty() || digits.size() > 4 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            out.problems.push_back(where + "not <number><TAB><text>");
            continue;
        }
        const int32_t number = std::stoi(digits);
        if (number < 1 || number > colour::CaptionMaxRecord) {
            out.problems.push_back(where + "text number outside 1..9999");
            continue;
        }
        if (auto [first, isNew] = definedOn.emplace(number, lineNumber); !isNew)
            out.problems.push_back(where + "text " + digits + " is defined twice (first on line " +
                                   std::to_string(first->second) + ")");
        std::string text = line.substr(tab + 1);
        const auto encoded = platform::encodeText(text, codePage);
        if (platform::decodeText(encoded, codePage) != text)
            out.problems.push_back(where + "text " + digits + " has characters that code page " + codePageName +
                                   " cannot hold");
        // The limit counts encoded bytes, not UTF-8 bytes: 35 common Chinese characters take 105
        // bytes in the source but 70 in the code page, and just fit.
        if (encoded.size() > colour::CaptionShownBytes)
            out.problems.push_back(where + "text " + digits + " is longer than the 70 bytes shown");
        out.texts[number] = std::move(text);
    }
    return out;
}

CaptionSource readCaptionSource(const fs::path& file, int16_t language) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        CaptionSource none;
        none.problems.push_back("cannot read " + file.string());
        return none;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parseCaptionSource(content.str(), language);
}

std::vector<uint8_t> captionFileImage(const CaptionSource& source, int16_t language) {
    int32_t records = colour::CaptionMinimumRecords;
    // The map is sorted, so its last key is the highest number: 2718 gives 2718 records, while 300
    // still gives the minimum of 1200.
    if (!source.texts.empty()) records = std::max(records, source.texts.rbegin()->first);
    std::vector<uint8_t> image(static_cast<std::size_t>(records) * colour::CaptionRecordBytes);
    for (int32_t n = 1; n <= records; ++n) {
        colour::CaptionRecord record;
        if (auto it = source.texts.find(n); it != source.texts.end())
            record.Text.setText(it->second, colour::captionCodePage(language));
        // Set whether or not the source has a text for this record.
        if (language == 1 && n == colour::LanguageRecord) record.Number = colour::DefaultLanguage;
        colour::encodeCaptionRecord(
            record, platform::Bytes(image).subspan(static_cast<std::size_t>(n - 1) * colour::CaptionRecordBytes,
                                                   colour::CaptionRecordBytes));
    }
    return image;
}

fs::path captionSourcePath(const fs::path& dataDir, int16_t language) {
    return dataDir / "captions" / ("advrl" + std::to_string(language) + ".txt");
}

}  // namespace tinctor::tools
