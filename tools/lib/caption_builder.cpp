#include "tools/lib/caption_builder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "colour/caption_table.h"
#include "platform/cp950.h"

namespace tinctor::tools {

namespace fs = std::filesystem;

CaptionSource parseCaptionSource(const std::string& content) {
    CaptionSource out;
    std::istringstream in(content);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const auto tab = line.find('\t');
        const std::string digits = line.substr(0, tab);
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
        std::string text = line.substr(tab + 1);
        const auto encoded = platform::encodeCp950(text);
        if (platform::decodeCp950(encoded) != text)
            out.problems.push_back(where + "text " + digits + " has characters that code page 950 cannot hold");
        if (encoded.size() > colour::CaptionShownBytes)
            out.problems.push_back(where + "text " + digits + " is longer than the 70 bytes shown");
        out.texts[number] = std::move(text);
    }
    return out;
}

CaptionSource readCaptionSource(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        CaptionSource none;
        none.problems.push_back("cannot read " + file.string());
        return none;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return parseCaptionSource(content.str());
}

std::vector<uint8_t> captionFileImage(const CaptionSource& source, int16_t language) {
    int32_t records = colour::CaptionMinimumRecords;
    if (!source.texts.empty()) records = std::max(records, source.texts.rbegin()->first);
    std::vector<uint8_t> image(static_cast<std::size_t>(records) * colour::CaptionRecordBytes);
    for (int32_t n = 1; n <= records; ++n) {
        colour::CaptionRecord record;
        if (auto it = source.texts.find(n); it != source.texts.end()) record.Text.setText(it->second);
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
