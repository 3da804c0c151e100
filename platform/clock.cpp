/*
 * Reads the system's local time and hands callers one process-wide clock that setClock can swap;
 * the text stamps are built from a DateTime alone.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tinctor::platform {
namespace {
const Clock systemClock;
// Null means systemClock is in force. The pointer is only borrowed, so a replacement must live
// until it is taken out again.
const Clock* current = nullptr;
}  // namespace

DateTime Clock::now() const {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

double Clock::secondsSinceMidnight() const {
    using namespace std::chrono;
    auto nowPoint = system_clock::now();
    std::time_t t = system_clock::to_time_t(nowPoint);
    std::tm local{};
    localtime_r(&t, &local);
    double fraction = duration<double>(nowPoint.time_since_epoch()).count();
    // Leaves the part below one second: 1000.25 becomes 0.25.
    fraction -= static_cast<double>(static_cast<long long>(fraction));
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

const Clock& clock() { return current ? *current : systemClock; }
void setClock(const Clock* replacement) { current = replacement; }

std::string stamp12(const DateTime& t) {
    char out[32];
    // The remainders hold each field to its width, so date8 can cut the date off as the first 8
    // characters.
    std::snprintf(out, sizeof out, "%04d%02d%02d%02d%02d", t.year % 10000, t.month % 100, t.day % 100,
                  t.hour % 100, t.minute % 100);
    return out;
}

std::string date8(const DateTime& t) { return stamp12(t).substr(0, 8); }

}  // namespace tinctor::platform
