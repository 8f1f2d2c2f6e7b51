/*
 * Checks DateTime, which counts ticks, ten million to the second, from the start of year 1 and
 * carries a kind beside them. The tests convert between calendar parts, ticks, text and a 64-bit
 * binary form, mostly against fixed numbers, so both directions are checked independently. They
 * also pin down the limits: impossible parts are refused, while arithmetic stops at the first or
 * last instant.
 */
#include "platform/services/date_time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tamsolo {
namespace {

TEST(DateTime, CalendarPartsAndTicksAgree) {
    // sub is the part below a second, 0 to 9999999 ticks. As an example, 1970-01-01 lies 719162
    // days after the start, and 719162 times 864000000000 ticks per day gives 621355968000000000.
    const struct {
        int year, month, day, hour, minute, second;
        int64_t sub;
        int64_t ticks;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1, 1, 2, 0, 0, 0, 0, DateTime::TicksPerDay},
        {1970, 1, 1, 0, 0, 0, 0, 621355968000000000},
        {2000, 2, 29, 12, 0, 0, 0, 630874224000000000},
        {2023, 5, 17, 10, 0, 0, 1234567, 638199144001234567},
        {2024, 12, 31, 23, 59, 59, 9999999, 638712863999999999},
        {9999, 12, 31, 23, 59, 59, 9999999, DateTime::MaxTicks},
    };
    for (const auto& c : cases) {
        const auto made = DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.sub);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->Ticks(), c.ticks);
        // Built from the expected ticks and not from made, so the parts are checked on their own.
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.SubSecondTicks(), c.sub);
    }
}

TEST(DateTime, RefusesPartsThatAreNoDate) {
    // 1900 is no leap year, being divisible by 100 but not by 400. A second of 60 is refused too.
    const int cases[][6] = {{0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0}, {2023, 13, 1, 0, 0, 0},
                            {2023, 4, 31, 0, 0, 0}, {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0},
                            {2023, 1, 1, 24, 0, 0}, {2023, 1, 1, 0, 60, 0}, {2023, 1, 1, 0, 0, 60}};
    for (const auto& c : cases)
        EXPECT_FALSE(DateTime::FromParts(c[0], c[1], c[2], c[3], c[4], c[5]));
    // A full second of ticks is refused and not carried into the seconds.
    EXPECT_FALSE(DateTime::FromParts(2023, 1, 1, 0, 0, 0, DateTime::TicksPerSecond));
    EXPECT_TRUE(DateTime::FromParts(2024, 2, 29));
}

TEST(DateTime, TextForms) {
    const DateTime time = *DateTime::FromParts(2023, 5, 7, 9, 3, 4, 120, DateTime::Kind::Local);
    EXPECT_EQ(time.ToString(), "2023-05-07 09:03:04");
    // The 120 ticks are padded to seven digits, and the form has no colons or spaces.
    EXPECT_EQ(time.ToFileNameString(), "2023-05-07_09-03-04.0000120");
    EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00");
}

TEST(DateTime, BinaryFormKeepsTheKindBits) {
    const int64_t ticks = 638199144001234567;
    const struct {
        // The kind sits in the top two bits. Both 2 and 3 read as Local, yet ToBinary must return
        // the bits it was given, so the kind alone is not enough to rebuild them.
        uint64_t bits;
        DateTime::Kind kind;
    } cases[] = {{0, DateTime::Kind::Unspecified},
                 {1, DateTime::Kind::Utc},
                 {2, DateTime::Kind::Local},
                 {3, DateTime::Kind::Local}};
    for (const auto& c : cases) {
        const uint64_t raw = (c.bits << 62) | static_cast<uint64_t>(ticks);
        const auto time = DateTime::FromBinary(raw);
        ASSERT_TRUE(time);
        EXPECT_EQ(time->Ticks(), ticks);
        EXPECT_EQ(time->GetKind(), c.kind);
        EXPECT_EQ(time->ToBinary(), raw);
        EXPECT_EQ(time->AddHours(1).ToBinary() >> 62, c.bits);  // arithmetic keeps them too
    }
    // Local is written as 2, binary 10 in the top two bits, which makes the leading hex digit 8.
    EXPECT_EQ(DateTime(ticks, DateTime::Kind::Local).ToBinary(), 0x88db56bd7a26e687u);
    // The limit applies to the ticks without the kind bits: one past MaxTicks fails, while
    // MaxTicks with kind 2 is accepted.
    EXPECT_FALSE(DateTime::FromBinary(static_cast<uint64_t>(DateTime::MaxTicks) + 1));
    EXPECT_TRUE(DateTime::FromBinary((uint64_t{2} << 62) | static_cast<uint64_t>(DateTime::MaxTicks)));
}

TEST(DateTime, ArithmeticIsExactAndStopsAtTheEnds) {
    const DateTime start = *DateTime::FromParts(2023, 5, 17, 10, 0, 0, 1234567, DateTime::Kind::Local);
    // The final digits 1234567 must survive. At this size a double can only step by 128 ticks, so
    // the sum cannot be formed in floating point.
    EXPECT_EQ(start.AddHours(24).Ticks(), 638200008001234567);
    EXPECT_EQ(start.AddDays(3).ToString(), "2023-05-20 10:00:00");
    EXPECT_EQ(start.AddDays(-17).ToString(), "2023-04-30 10:00:00");
    EXPECT_EQ(start.AddHours(0.5).ToString(), "2023-05-17 10:30:00");
    // 1e9 days are 8.64e20 ticks, more than int64_t can hold, so the result has to be limited and
    // not wrapped.
    EXPECT_EQ(start.AddDays(1e9).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(start.AddDays(-1e9).Ticks(), 0);
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1).Ticks(), 0);
    EXPECT_EQ(DateTime(-5).Ticks(), 0);
}

TEST(DateTime, ComparesInstantsWhateverTheKind) {
    const DateTime local(100, DateTime::Kind::Local);
    EXPECT_EQ(local, DateTime(100, DateTime::Kind::Utc));
    EXPECT_LT(local, local.AddTicks(1));
    EXPECT_GT(local, DateTime::MinValue());
    EXPECT_LE(DateTime::MinValue(), DateTime());
}

TEST(DateTime, NowIsTheLocalWallClock) {
    const DateTime now = DateTime::Now();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&t, &local), nullptr);
    // tm counts years from 1900 and months from 0. tm_sec can be 60 in a leap second, which
    // FromParts refuses, so it is capped at 59.
    const auto expected =
        DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    ASSERT_TRUE(expected);
    EXPECT_EQ(now.GetKind(), DateTime::Kind::Local);
    // The clock is read twice, so a few seconds of difference are allowed.
    EXPECT_LT(std::abs(now.Ticks() - expected->Ticks()), 5 * DateTime::TicksPerSecond);
}

}  // namespace
}  // namespace tamsolo
