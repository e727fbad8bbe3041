#include "editors/keyfilter.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>

namespace {

class KeyFilter final : public QObject
{
public:
    KeyFilter(QObject *parent, std::function<bool(int)> handler) : QObject(parent), m_handler(std::move(handler)) {}

    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::KeyPress && m_handler(static_cast<QKeyEvent *>(event)->key());
    }

private:
    const std::function<bool(int)> m_handler;
};

} // namespace

void filterKeys(QWidget *widget, std::function<bool(int key)> handler)
{
    widget->installEventFilter(new KeyFilter(widget, std::move(handler)));
}

void keepReturnKey(QWidget *field)
{
    filterKeys(field, [field](int key) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (auto *spinBox = qobject_cast<QAbstractSpinBox *>(field))
            spinBox->interpretText();
        return true;
    });
}
