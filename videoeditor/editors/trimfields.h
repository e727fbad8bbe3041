#pragma once

#include "preview/trimrange.h"

#include <QObject>
#include <QTime>

class QTimeEdit;

/// Three fields that edit one range: its start, its end and its length. They keep it inside the
/// source and no shorter than the minimum, by correcting what is entered. The fields are borrowed.
class TrimFields : public QObject
{
    Q_OBJECT

public:
    TrimFields(QTimeEdit *start, QTimeEdit *end, QTimeEdit *length);

    void setLimits(int duration, int minimumLength);
    TrimRange range() const { return m_range; }
    /// Taken as it is, and without a signal.
    void setRange(const TrimRange &range);

    // These go by the rules, and signal a change. The other end of the range stays.
    void enterStart(int start);
    void enterEnd(int end);
    void onTimeTrimStartChanged(QTime tmNew);
    void onTimeTrimEndChanged(QTime tmNew);
    /// Moves the end.
    void onTimeTrimDurationChanged(QTime tmNew);

signals:
    void startChanged(int start);
    void endChanged(int end);

private:
    QTimeEdit *const m_startField;
    QTimeEdit *const m_endField;
    QTimeEdit *const m_lengthField;
    TrimRange m_range;
    int m_duration = 0;
    int m_minimumLength = 0;
};
