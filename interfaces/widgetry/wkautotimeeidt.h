#pragma once

#include <QTimeEdit>

/// A field for a position or a length, "hh:mm:ss". A step carries over into the next section, and
/// a typed time counts only once it is complete, so that no rule corrects it half-way.
class WkAutoTimeEidt : public QTimeEdit
{
    Q_OBJECT

public:
    explicit WkAutoTimeEidt(QWidget *parent = nullptr);

    /// The field ends at 23:59:59, and so does this.
    static QTime toTime(int seconds);
    static int toSeconds(QTime time);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};
