/*
 * A time field with hours, minutes and seconds whose steps carry over into the neighbouring
 * sections. stepBy() calculates in seconds since midnight, and stepEnabled() goes by the whole
 * time, not by the current section.
 */
#include "widgetry/wkautotimeeidt.h"

#include <algorithm>

namespace {
constexpr int secondsPerMinute = 60;
constexpr int secondsPerHour = 60 * secondsPerMinute;
constexpr int lastSecond = 24 * secondsPerHour - 1;
} // namespace

WkAutoTimeEidt::WkAutoTimeEidt(QWidget *parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("hh:mm:ss"));
    setCurrentSection(SecondSection);
    setKeyboardTracking(false);
}

QTime WkAutoTimeEidt::toTime(int seconds)
{
    // QTime wraps at midnight, so without the clamp 90000 seconds would give 01:00:00 instead of
    // 23:59:59.
    return QTime(0, 0).addSecs(std::clamp(seconds, 0, lastSecond));
}

int WkAutoTimeEidt::toSeconds(QTime time)
{
    return QTime(0, 0).secsTo(time);
}

void WkAutoTimeEidt::stepBy(int steps)
{
    const Section section = currentSection();
    const int unit = section == HourSection ? secondsPerHour : (section == MinuteSection ? secondsPerMinute : 1);
    // Takes in text still being typed, so that the step starts from what the field shows.
    interpretText();
    // One minute added to 00:59:30 gives 01:00:30.
    setTime(std::clamp(toTime(toSeconds(time()) + steps * unit), minimumTime(), maximumTime()));
    setSelectedSection(section);
}

QAbstractSpinBox::StepEnabled WkAutoTimeEidt::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    enabled.setFlag(StepUpEnabled, !isReadOnly() && time() < maximumTime());
    enabled.setFlag(StepDownEnabled, !isReadOnly() && time() > minimumTime());
    return enabled;
}
