#pragma once
// Builds the caption files advrl1.zq .. advrl3.zq from the text sources in data/captions/
// (advrl1.txt English, advrl2.txt Traditional Chinese, advrl3.txt Simplified Chinese).
// Source format, UTF-8, one text a line:  <number><TAB><text>
// Blank lines and lines starting with '#' are ignored. Numbers run 1..9999, each defined
// once: a second line for a number is reported (and replaces the first, as before). The file
// gets 1200 records or as many as its highest number; record 1000 of language file 1 holds
// the default language (2). Languages 1 and 2 are stored in code page 950, language 3 in
// code page 936.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tinctor::tools {

struct CaptionSource {
    std::map<int32_t, std::string> texts;
    std::vector<std::string> problems;  // "line 12: ..." for every line not taken as it stands
};

// Parses the source text of a language. A text that the language's code page cannot hold,
// or that is longer than the 70 shown bytes, is kept (cut or with "?") and reported as a
// problem; so is a number defined a second time.
CaptionSource parseCaptionSource(const std::string& content, int16_t language);
CaptionSource readCaptionSource(const std::filesystem::path& file, int16_t language);

// The file image (82-byte records) of a language's captions.
std::vector<uint8_t> captionFileImage(const CaptionSource& source, int16_t language);

// data/captions/advrl<language>.txt
std::filesystem::path captionSourcePath(const std::filesystem::path& dataDir, int16_t language);

}  // namespace tinctor::tools
