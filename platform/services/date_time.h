#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace tamsolo {

/// A wall-clock date and time: 100 ns ticks since 0001-01-01 00:00 in the proleptic Gregorian calendar,
/// plus a kind. No time-zone arithmetic is ever applied: the ticks are what the clock (or the file) said.
class DateTime {
public:
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    /// 9999-12-31 23:59:59.9999999.
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    /// The minimum date-time, kind unspecified.
    constexpr DateTime() = default;
    /// Ticks outside 0..MaxTicks are clamped to the nearest end.
    constexpr explicit DateTime(int64_t ticks, Kind kind = Kind::Unspecified)
        : ticks_(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)),
          kindBits_(static_cast<uint8_t>(kind)) {}

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }

    /// The current local wall-clock time, kind Local.
    static DateTime Now();
    /// A calendar date and time; none when a part is out of range (month 13, 31 April, year 0, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int64_t subSecondTicks = 0,
                                             Kind kind = Kind::Unspecified);

    /// The 8-byte form of the save file: ticks in the low 62 bits, kind in the top 2. The kind bits are
    /// kept as read (3, a local time in a repeated daylight-saving hour, reads as Local but writes back as
    /// 3).
    static std::optional<DateTime> FromBinary(uint64_t raw);
    uint64_t ToBinary() const {
        return static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kindBits_) << 62);
    }

    int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kindBits_ == 3 ? Kind::Local : static_cast<Kind>(kindBits_); }
    /// The stored kind bits, 0..3.
    uint8_t KindBits() const { return kindBits_; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ % TicksPerDay / TicksPerHour); }
    int Minute() const { return static_cast<int>(ticks_ % TicksPerHour / TicksPerMinute); }
    int Second() const { return static_cast<int>(ticks_ % TicksPerMinute / TicksPerSecond); }
    /// The ticks within the second, 0..9999999.
    int64_t SubSecondTicks() const { return ticks_ % TicksPerSecond; }

    /// These keep the kind bits and stop at MinValue/MaxValue instead of overflowing; the hours and
    /// days are rounded to the nearest tick.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;

    /// "2023-05-17 10:00:00".
    std::string ToString() const;
    /// "2023-05-17_10-00-00.1234567": only digits, '-', '_' and '.', so it fits in a file name anywhere.
    std::string ToFileNameString() const;

    /// Date-times compare by their ticks, whatever their kinds.
    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    int64_t ticks_ = 0;
    uint8_t kindBits_ = 0;
};

}  // namespace tamsolo
