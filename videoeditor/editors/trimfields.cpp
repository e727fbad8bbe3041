#include "editors/trimfields.h"

#include "widgetry/wkautotimeeidt.h"

TrimFields::TrimFields(QTimeEdit *start, QTimeEdit *end, QTimeEdit *length)
    : m_startField(start), m_endField(end), m_lengthField(length)
{
    for (QTimeEdit *field : {start, end, length})
        field->setCorrectionMode(QTimeEdit::CorrectToNearestValue);
    connect(start, &QTimeEdit::timeChanged, this, &TrimFields::onTimeTrimStartChanged);
    connect(end, &QTimeEdit::timeChanged, this, &TrimFields::onTimeTrimEndChanged);
    connect(length, &QTimeEdit::timeChanged, this, &TrimFields::onTimeTrimDurationChanged);
}

void TrimFields::setLimits(int duration, int minimumLength)
{
    m_duration = duration;
    m_minimumLength = minimumLength;
    for (QTimeEdit *field : {m_startField, m_endField, m_lengthField}) {
        const QSignalBlocker blocker(field);
        field->setTimeRange(WkAutoTimeEidt::toTime(0), WkAutoTimeEidt::toTime(duration));
    }
}

void TrimFields::setRange(const TrimRange &range)
{
    m_range = range;
    const auto show = [](QTimeEdit *field, int seconds) {
        const QSignalBlocker blocker(field);
        field->setTime(WkAutoTimeEidt::toTime(seconds));
    };
    show(m_startField, range.start);
    show(m_endField, range.end);
    show(m_lengthField, range.end - range.start);
}

void TrimFields::enterStart(int start)
{
    start = std::max(0, std::min(start, m_range.end - m_minimumLength));
    const bool moved = start != m_range.start;
    setRange({start, m_range.end});
    if (moved)
        emit startChanged(start);
}

void TrimFields::enterEnd(int end)
{
    end = std::min(m_duration, std::max(end, m_range.start + m_minimumLength));
    const bool moved = end != m_range.end;
    setRange({m_range.start, end});
    if (moved)
        emit endChanged(end);
}

void TrimFields::onTimeTrimStartChanged(QTime tmNew)
{
    enterStart(WkAutoTimeEidt::toSeconds(tmNew));
}

void TrimFields::onTimeTrimEndChanged(QTime tmNew)
{
    enterEnd(WkAutoTimeEidt::toSeconds(tmNew));
}

void TrimFields::onTimeTrimDurationChanged(QTime tmNew)
{
    enterEnd(m_range.start + WkAutoTimeEidt::toSeconds(tmNew));
}
