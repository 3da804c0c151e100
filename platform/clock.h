#pragma once
// Time of day and dates, through one replaceable clock so that tests can fix the time.
#include <string>

namespace tinctor::platform {

struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime now() const;                 // local date and time
    virtual double secondsSinceMidnight() const;  // with fractions, like a stopwatch of the day
};

// The clock in force; tests install their own with setClock and restore with setClock(nullptr).
const Clock& clock();
void setClock(const Clock* replacement);

std::string stamp12(const DateTime& t);  // yyyymmddhhnn
std::string date8(const DateTime& t);    // yyyymmdd

}  // namespace tinctor::platform
