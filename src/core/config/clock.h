#pragma once

#include <QDate>

// The one source of "today" in the program. Tests fix it with Clock::setToday.
namespace Clock {
QDate today();
void setToday(const QDate &date);  // an invalid date returns to the system clock
} // namespace Clock
