#pragma once

#include <functional>

namespace zenthar::ui {

/// A time of day to the hundredth of a second: what seeds the random generator when the program starts.
struct TimeOfDay
{
    unsigned hours = 0;
    unsigned minutes = 0;
    unsigned seconds = 0;
    unsigned hundredths = 0;
};

/// Where the program reads the time of day; a test gives one that tells a time of its choosing.
using Clock = std::function<TimeOfDay()>;

/// The machine's clock, in local time.
TimeOfDay timeOfDayNow();

} // namespace zenthar::ui
