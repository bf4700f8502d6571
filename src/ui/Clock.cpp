/*
 * Reads the local time of day once and cuts its milliseconds to hundredths, 987 giving 98.
 */
#include "ui/Clock.h"

#include <QTime>

namespace zenthar::ui {

TimeOfDay timeOfDayNow()
{
    const QTime now = QTime::currentTime();
    return {static_cast<unsigned>(now.hour()), static_cast<unsigned>(now.minute()), static_cast<unsigned>(now.second()),
        static_cast<unsigned>(now.msec() / 10)};
}

} // namespace zenthar::ui
