#pragma once
// Day zero of the spreadsheets' serial dates, 1899-12-30: the serial number
// of a date is its days since then, and a time of day alone stands on it.

#include <QDate>

namespace platform {

// Julian day 2415019.
inline constexpr QDate DayZero = QDate::fromJulianDay(2415019);

}  // namespace platform
