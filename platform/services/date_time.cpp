/*
 * Converts between 100 ns ticks and calendar parts by way of a day count. Going in, FromParts
 * checks the parts, turns the date into days since 1970, shifts that to days since year 1 and adds
 * the time of day; coming out, CivilOf undoes the same shift. Each date getter repeats the whole
 * conversion, so the text methods do it once and take year, month and day from the one result.
 * Additions end in AddTicks, which keeps the result within 0..MaxTicks.
 */
#include "platform/services/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace tamsolo {

namespace {

struct Civil {
    int64_t year;
    int month;
    int day;
};

// Days since 1970-01-01 of a proleptic Gregorian date (after H. Hinnant's civil-date algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end of its year.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Days since 1 March: 1 January has month index 10, so (153 * 10 + 2) / 5 = 306; for 1970 the
    // full sum then comes to 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Civil CivilFromDays(int64_t z) {
    z += 719468;
    // Integer division truncates toward zero, so a negative day is first moved down by 146096 to
    // land in the right 400-year era.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

const int64_t kEpochDays = DaysFromCivil(1, 1, 1);

Civil CivilOf(int64_t ticks) {
    // Ticks are never negative, so the division just drops the time of day; 0 ticks gives day
    // -719162, which is 0001-01-01.
    return CivilFromDays(ticks / DateTime::TicksPerDay + kEpochDays);
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

DateTime AddScaled(DateTime base, double amount, int64_t ticksPerUnit) {
    if (std::isnan(amount)) return base;
    // 1.5 hours becomes 54,000,000,000 ticks. The range is tested on the double because casting an
    // infinite or too large one to int64_t is undefined.
    const double delta = std::round(amount * static_cast<double>(ticksPerUnit));
    // Anything beyond the whole range lands on an end; only in-range values are converted.
    if (delta >= static_cast<double>(DateTime::MaxTicks)) return base.AddTicks(DateTime::MaxTicks);
    if (delta <= -static_cast<double>(DateTime::MaxTicks)) return base.AddTicks(-DateTime::MaxTicks);
    return base.AddTicks(static_cast<int64_t>(delta));
}

}  // namespace

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // Rounds down, not toward zero, so the sub-second part is not negative even before 1970: -0.3
    // s splits into -1 s and 7,000,000 ticks.
    const auto seconds = floor<std::chrono::seconds>(sinceEpoch);
    const int64_t subSecond = duration_cast<nanoseconds>(sinceEpoch - seconds).count() / 100;
    const std::time_t t = static_cast<std::time_t>(seconds.count());
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return DateTime(0, Kind::Local);
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second
    const auto result = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, second, subSecond, Kind::Local);
    return result ? *result : DateTime(0, Kind::Local);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int64_t subSecondTicks, Kind kind) {
    // The month must be tested before DaysInMonth runs, as that call indexes a 12-entry table with
    // month - 1.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        subSecondTicks < 0 || subSecondTicks >= TicksPerSecond) {
        return std::nullopt;
    }
    const int64_t days = DaysFromCivil(year, month, day) - kEpochDays;
    return DateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                        second * TicksPerSecond + subSecondTicks,
                    kind);
}

std::optional<DateTime> DateTime::FromBinary(uint64_t raw) {
    // The mask leaves a non-negative number, so only the upper end needs a check.
    const auto ticks = static_cast<int64_t>(raw & ((uint64_t{1} << 62) - 1));
    if (ticks > MaxTicks) return std::nullopt;
    DateTime result(ticks);
    // Set directly because Kind has no value 3; going through the constructor's enum would invite
    // losing it before ToBinary.
    result.kindBits_ = static_cast<uint8_t>(raw >> 62);
    return result;
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(ticks_).year);
}
int DateTime::Month() const {
    return CivilOf(ticks_).month;
}
int DateTime::Day() const {
    return CivilOf(ticks_).day;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    DateTime result = *this;
    // ticks_ is within 0..MaxTicks, so each comparison below is free of overflow.
    if (ticks > MaxTicks - ticks_) {
        result.ticks_ = MaxTicks;
    } else if (ticks < -ticks_) {
        result.ticks_ = 0;
    } else {
        result.ticks_ = ticks_ + ticks;
    }
    return result;
}

DateTime DateTime::AddHours(double hours) const {
    return AddScaled(*this, hours, TicksPerHour);
}
DateTime DateTime::AddDays(double days) const {
    return AddScaled(*this, days, TicksPerDay);
}

std::string DateTime::ToString() const {
    const Civil c = CivilOf(ticks_);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(c.year), c.month,
                  c.day, Hour(), Minute(), Second());
    return text;
}

std::string DateTime::ToFileNameString() const {
    const Civil c = CivilOf(ticks_);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d_%02d-%02d-%02d.%07lld", static_cast<int>(c.year),
                  c.month, c.day, Hour(), Minute(), Second(), static_cast<long long>(SubSecondTicks()));
    return text;
}

}  // namespace tamsolo
