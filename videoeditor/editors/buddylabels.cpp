/*
 * Makes a label's enabled state follow its buddy's: one watcher per label filters the buddy's
 * events and is owned by the label.
 */
#include "editors/buddylabels.h"

#include <QEvent>
#include <QLabel>

namespace {

class BuddyWatch final : public QObject
{
public:
    explicit BuddyWatch(QLabel *label) : QObject(label), m_label(label)
    {
        label->buddy()->installEventFilter(this);
        follow();
    }

    // Returns false so that the control still gets each event; the watcher only listens.
    bool eventFilter(QObject * /*watched*/, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            follow();
        return false;
    }

private:
    void follow() { m_label->setEnabled(m_label->buddy()->isEnabled()); }

    QLabel *const m_label;
};

} // namespace

void greyLabelsWithTheirControls(QWidget *root)
{
    for (QLabel *label : root->findChildren<QLabel *>()) {
        if (label->buddy())
            new BuddyWatch(label);
    }
}
