// The system timer, the calendar and Pause, all on the host's clock.
#include "platform/clock.h"

#include <cmath>
#include <string>

#include "platform/keyboard.h"
#include "platform/number_chars.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {

constexpr std::int64_t MsPerDay = 86400000;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (the era arithmetic of the civil calendar).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, CivilTime& t)
{
    z += 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
}

// "4" for whole seconds, else the shortest text that reads back as the same value.
std::string SecondsText(double seconds)
{
    if (!std::isfinite(seconds)) {
        return "0";
    }
    if (seconds == std::floor(seconds) && std::fabs(seconds) < 1e15) {
        return std::to_string(static_cast<long long>(seconds));
    }
    return ShortestText(seconds);
}

} // namespace

std::int64_t CivilToMs(const CivilTime& t)
{
    std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
    return days * MsPerDay + ((t.hour * 60 + t.minute) * 60 + t.second) * std::int64_t{1000};
}

CivilTime MsToCivil(std::int64_t ms)
{
    CivilTime t;
    std::int64_t days = FloorDiv(ms, MsPerDay);
    std::int64_t secondOfDay = (ms - days * MsPerDay) / 1000;
    CivilFromDays(days, t);
    t.hour = static_cast<int>(secondOfDay / 3600);
    t.minute = static_cast<int>(secondOfDay / 60 % 60);
    t.second = static_cast<int>(secondOfDay % 60);
    return t;
}

float Timer(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Timer);
    return TimerValue(sys);
}

float TimerValue(Platform& sys)
{
    std::int64_t ms = sys.host.NowMs();
    std::int64_t msOfDay = ms - FloorDiv(ms, MsPerDay) * MsPerDay;
    return static_cast<float>(static_cast<double>(msOfDay) / 1000.0);
}

CivilTime Now(Platform& sys)
{
    sys.host.Poll(sys, InputRead::Timer);
    return MsToCivil(sys.host.NowMs());
}

void WakeAfter(Platform& sys, double seconds)
{
    const double limit = std::isnan(seconds) ? 0.0 : std::fmin(std::fmax(seconds, 0.0), 1e9);
    sys.host.wakeAtMs = sys.host.NowMs() + static_cast<std::int64_t>(std::ceil(limit * 1000.0)) + 1;
}

// Polls the keyboard until the time is up or a key comes; the key that ends the wait is
// used up, so that it does not go on to run as a command. True when a key ended it.
bool Pause(Platform& sys, double seconds)
{
    TraceLine(sys.trace, "Pause " + SecondsText(seconds));
    double limit = std::isfinite(seconds) ? std::fmin(std::fmax(seconds, 0.0), 1e12) : 0.0;
    std::int64_t waitMs = static_cast<std::int64_t>(std::llround(limit * 1000.0));
    std::int64_t start = sys.host.NowMs();
    sys.host.wakeAtMs = start + waitMs;
    for (;;) {
        if (!InKey(sys).empty()) {
            return true;
        }
        if (sys.host.NowMs() - start >= waitMs) {
            return false;
        }
    }
}
