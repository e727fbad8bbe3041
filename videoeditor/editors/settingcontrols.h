#pragma once

#include <QComboBox>
#include <QCoreApplication>
#include <QObject>
#include <QScopedValueRollback>

class PreviewTransport;
class QSlider;
class QSpinBox;
struct EditState;

/// The controls of one kind of setting: they edit the working copy and pass every change on to the
/// preview. The widgets, the working copy and the transport belong to the editor.
class SettingControls : public QObject
{
    Q_OBJECT

signals:
    /// Once for each change by the user, and for a reset; never for a load.
    void changed();

protected:
    SettingControls(EditState &state, PreviewTransport &transport) : m_state(state), m_transport(transport) {}

    /// While the answer lives, what happens to the widgets is not the user's doing.
    [[nodiscard]] QScopedValueRollback<bool> filling() { return QScopedValueRollback(m_filling, true); }

    /// Connects a widget's signal to a handler of the user's changes.
    template<typename Widget, typename Signal, typename Controls, typename... Arguments>
    void onUser(const Widget *widget, Signal signal, void (Controls::*handler)(Arguments...))
    {
        connect(widget, signal, this, [this, handler](Arguments... arguments) {
            if (!m_filling)
                (static_cast<Controls *>(this)->*handler)(arguments...);
        });
    }

    /// A text of controls that both editors use, translated in the context of the editor that shows
    /// it. scripts/translate lists each such text under both editors' names.
    static QString editorText(const QMetaObject &editor, const char *text)
    {
        return QCoreApplication::translate(editor.className(), text);
    }

    /// Makes the two show the same value; only the slider needs to be watched and set.
    static void pair(QSlider *slider, QSpinBox *spinBox);
    /// Fills an empty list with the texts and their values, or words a filled one anew. The choice stays.
    template<typename Value>
    static void setEntries(QComboBox *list, const QList<std::pair<Value, QString>> &entries)
    {
        for (const auto &[value, text] : entries) {
            if (const int row = list->findData(int(value)); row >= 0)
                list->setItemText(row, text);
            else
                list->addItem(text, int(value));
        }
    }

    EditState &m_state;
    PreviewTransport &m_transport;

private:
    bool m_filling = false;
};
