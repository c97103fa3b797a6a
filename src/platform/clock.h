// The system timer and the calendar.
#pragma once

#include <cstdint>

struct Platform;

struct CivilTime {
    int year = 1990, month = 6, day = 15;
    int hour = 10, minute = 30, second = 0;
};

// Seconds since midnight, as the system timer gives them.
float Timer(Platform& sys);
// The same value without an input read: for a start value taken before anything is shown.
float TimerValue(Platform& sys);
// The date and time of day.
CivilTime Now(Platform& sys);
// Tells the host that the program waits for the clock until `seconds` from now (or for
// input before then); a host that blocks between polls wakes at that time. No input read.
void WakeAfter(Platform& sys, double seconds);
// Waits the given seconds or until a key is pressed, which it takes; true when a key ended it.
bool Pause(Platform& sys, double seconds);

// Milliseconds since 1970-01-01 00:00:00 of a date and time of day, and back.
std::int64_t CivilToMs(const CivilTime& t);
CivilTime MsToCivil(std::int64_t ms);
