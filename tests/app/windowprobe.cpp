#include <QApplication>
#include <QGenericPlugin>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>

namespace {

void say(const char *word)
{
    std::puts(word);
    std::fflush(stdout);
}

/// Writes "up" once the frame has been painted, and later "minimized" and "restored".
/// An 'm' on the standard input minimises the frame, and the end of that input closes it.
class WindowProbe : public QObject
{
public:
    WindowProbe() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_frame && event->type() == QEvent::Paint && watched->inherits("MainWindowBase")) {
            m_frame = static_cast<QWidget *>(watched);
            auto *input = new QSocketNotifier(fileno(stdin), QSocketNotifier::Read, m_frame);
            connect(input, &QSocketNotifier::activated, this, [this, input] { obey(input); });
            QMetaObject::invokeMethod(
                this, [] { say("up"); }, Qt::QueuedConnection);
        } else if (watched == m_frame && event->type() == QEvent::WindowStateChange) {
            say(m_frame->isMinimized() ? "minimized" : "restored");
        }
        return false;
    }

private:
    void obey(QSocketNotifier *input)
    {
        if (std::getchar() == 'm') {
            m_frame->showMinimized();
        } else {
            input->setEnabled(false);
            m_frame->close();
        }
    }

    QWidget *m_frame = nullptr;
};

} // namespace

class WindowProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "windowprobe.json")

public:
    QObject *create(const QString & /*name*/, const QString & /*options*/) override { return new WindowProbe; }
};

#include "windowprobe.moc"
