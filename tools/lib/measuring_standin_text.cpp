// The stand-in's own reader of queued reflectance text files: simple and strict, since a
// queued file is written on purpose for a test or a demonstration.
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>
#include <algorithm>

#include "tools/lib/measuring_standin.h"

namespace tinctor::tools {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool endsLine(char c) { return c == '\r' || c == '\n'; }

// Hundredths of a decimal value, halves to even on its digits; nullopt when it is not
// digits with at most one point, or above 327.67.
std::optional<int16_t> hundredthsOf(std::string_view value) {
    const auto point = value.find('.');
    std::string_view whole = value.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : value.substr(point + 1);
    if (whole.empty() && fraction.empty()) return std::nullopt;
    if (fraction.find('.') != std::string_view::npos || whole.size() > 3) return std::nullopt;
    int32_t result = 0;
    for (char c : whole) result = result * 10 + (c - '0');
    for (std::size_t i = 0; i < 2; ++i) result = result * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    if (fraction.size() > 2) {
        const char first = fraction[2];
        const bool beyond = fraction.find_first_not_of('0', 3) != std::string_view::npos;
        if (first > '5' || (first == '5' && (beyond || result % 2 == 1))) ++result;
    }
    if (result > 32767) return std::nullopt;
    return static_cast<int16_t>(result);
}

// Moves a queued file into `subfolder` beside it, under a new name when one is taken there.
void moveAside(const std::filesystem::path& file, const char* subfolder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = file.parent_path() / subfolder;
    fs::create_directories(folder, ec);
    fs::path target = folder / file.filename();
    for (int i = 1; fs::exists(target, ec) && i < 10000; ++i)
        target = folder / (file.filename().string() + "." + std::to_string(i));
    fs::rename(file, target, ec);
}

}  // namespace

std::optional<std::array<int16_t, 31>> parseStandinReflectance(std::string_view text) {
    const auto key = text.find("STD_R=");
    if (key == std::string_view::npos) return std::nullopt;
    std::array<int16_t, 31> values{};
    std::size_t count = 0;
    std::size_t at = key + 6;
    while (at < text.size() && !endsLine(text[at])) {
        std::size_t end = at;
        while (end < text.size() && (isDigit(text[end]) || text[end] == '.')) ++end;
        if (end == at || count == values.size()) return std::nullopt;  // empty value or a 32nd
        auto value = hundredthsOf(text.substr(at, end - at));
        if (!value) return std::nullopt;
        values[count++] = *value;
        // Every value is ended by one separator, as the system's own reader of these
        // files drops a value that a line end cuts off.
        if (end == text.size() || endsLine(text[end])) return std::nullopt;
        at = end + 1;
    }
    if (count != values.size()) return std::nullopt;
    return values;
}

std::optional<QueuedMeasurement> oldestQueuedMeasurement(const std::filesystem::path& queue) {
    namespace fs = std::filesystem;
    std::error_code ec;
    struct Entry {
        fs::file_time_type time;
        fs::path path;
    };
    std::vector<Entry> entries;
    for (fs::directory_iterator it(queue, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        entries.push_back({it->last_write_time(ec), it->path()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.time != b.time ? a.time < b.time : a.path.filename() < b.path.filename();
    });
    for (const Entry& entry : entries) {
        std::ifstream in(entry.path, std::ios::binary);
        std::string text;
        text.resize(4096);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        if (auto values = parseStandinReflectance(text)) return QueuedMeasurement{entry.path, *values};
        moveAside(entry.path, "refused");
    }
    return std::nullopt;
}

void markTaken(const QueuedMeasurement& measurement) { moveAside(measurement.file, "taken"); }

}  // namespace tinctor::tools
