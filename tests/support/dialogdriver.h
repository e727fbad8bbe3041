#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

/// Plays the user for modal dialogs while it lives: each step waits, in order, for its dialog.
/// A message box that no step waits for is dismissed, so that a test fails instead of hanging.
class DialogDriver : public QObject
{
public:
    DialogDriver();

    /// Runs the action once a dialog of that class is in front. The action may open further dialogs.
    template<typename Dialog>
    void expect(std::function<void(Dialog *)> action)
    {
        m_steps.push_back({&Dialog::staticMetaObject,
                           [action = std::move(action)](QWidget *dialog) { action(static_cast<Dialog *>(dialog)); }});
    }

    /// Presses that button of the next message box.
    void answer(QMessageBox::StandardButton button);
    /// Chooses that file or folder in the next file dialog; an empty path cancels it.
    void chooseFile(const QString &path);

    bool isDone() const { return m_steps.empty(); }
    /// The texts of all message boxes so far, expected or not.
    QStringList messages() const { return m_messages; }

private:
    struct Step
    {
        const QMetaObject *dialogClass;
        std::function<void(QWidget *)> action;
    };

    void poll();

    std::deque<Step> m_steps;
    QStringList m_messages;
    QPointer<QMessageBox> m_lastBox;
    QTimer m_timer;
};

/// The descendant with that object name, which must exist.
template<typename T>
T *child(const QObject *parent, const QString &name)
{
    T *found = parent->findChild<T *>(name);
    if (!found)
        qFatal("No %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}
