#include <QAbstractItemView>
#include <QApplication>
#include <QGenericPlugin>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <iostream>

namespace {

void say(const char *word)
{
    std::puts(word);
    std::fflush(stdout);
}

/// Writes "up" once the frame has been painted, and later "minimized" and "restored".
/// An 'm' on the standard input minimises the frame, a 'c' drops and converts the files that the
/// rest of its line names, with tabs between them, and the end of that input closes the frame.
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
        const int command = std::getchar();
        if (command == 'm') {
            m_frame->showMinimized();
        } else if (command == 'c') {
            std::string line;
            std::getline(std::cin, line);
            convert(QString::fromStdString(line).split(u'\t'));
        } else {
            input->setEnabled(false);
            m_frame->close();
        }
    }

    void convert(const QStringList &paths)
    {
        // By name, because the module keeps its classes to itself.
        const QObject *list = m_frame->findChild<QAbstractItemView *>("zvVideoView")->model();
        connect(list, SIGNAL(filesAppended()), m_frame->findChild<QWidget *>("btnConvert"), SLOT(click()),
                Qt::QueuedConnection);
        QMetaObject::invokeMethod(m_frame->findChild<QWidget *>("zvVideoView"), "fileDropped",
                                  Q_ARG(QStringList, paths));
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
