/*
 * Sizes a dialog, centres it over another window inside the free area of the screen and shows it
 * modally. postCreateDerivedDialog() has to run once the layout exists, because the menu bar is
 * handed to that layout. While WindowFlagEx_CloseDisabled is set, event() swallows what the user
 * does to close the dialog.
 */
#include "framework/wkdialogbase.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>

namespace {

/// Room for the decorations, whose size is unknown until the window is shown.
constexpr QMargins decorations{2, 32, 2, 2};

bool isUserClosing(const QEvent *event)
{
    // Escape has its own test because QDialog rejects on that key press without a close event.
    if (event->type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent *>(event)->matches(QKeySequence::Cancel);
    return event->type() == QEvent::Close;
}

} // namespace

WkDialogBase::WkDialogBase(QWidget *parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

void WkDialogBase::adjuestDlgSizeAndShow(QWidget *relativeTo)
{
    const QWidget *anchor = relativeTo ? relativeTo->window() : this;
    const QRect room = anchor->screen()->availableGeometry().marginsRemoved(decorations);
    ensurePolished();

    QRect place({}, size().expandedTo(sizeHint()).boundedTo(room.size()));
    place.moveCenter(anchor->isVisible() ? anchor->geometry().center() : room.center());
    // The size was cut to the room above, so the upper limit is not below the lower one, as
    // std::clamp requires.
    place.moveLeft(std::clamp(place.left(), room.left(), room.left() + room.width() - place.width()));
    place.moveTop(std::clamp(place.top(), room.top(), room.top() + room.height() - place.height()));
    setGeometry(place);

    // exec() cannot make a window modal that is already shown.
    setModal(true);
    show();
}

void WkDialogBase::postCreateDerivedDialog(bool skinned, bool maximizable, QMenuBar *menuBar)
{
    setAttribute(Qt::WA_StyledBackground, skinned);
    setWindowFlag(Qt::WindowMaximizeButtonHint, maximizable);
    if (menuBar && layout())
        layout()->setMenuBar(menuBar);
}

bool WkDialogBase::event(QEvent *event)
{
    if ((m_flagsEx & WindowFlagEx_CloseDisabled) && isUserClosing(event)) {
        // An accepted key press goes no further, but a close event must be ignored, since an
        // accepted one hides the window.
        event->setAccepted(event->type() != QEvent::Close);
        return true;
    }
    return QDialog::event(event);
}
