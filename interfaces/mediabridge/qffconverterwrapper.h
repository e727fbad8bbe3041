#pragma once

#include "mediabridge/ciinput.h"
#include "mediabridge/cooutput.h"

#include <QImage>
#include <QObject>
#include <QSize>

#include <memory>

/// Converts one task on threads of its own. Used from the GUI thread, where its signals arrive,
/// always through the event loop. Destroying it stops the task and leaves no file behind.
class QFFConverterWrapper : public QObject
{
    Q_OBJECT

public:
    enum ZvConverterState { ZvConverterState_Idle = 0, ZvConverterState_Running = 1, ZvConverterState_Paused = 2 };

    explicit QFFConverterWrapper(QObject *parent = nullptr);
    ~QFFConverterWrapper() override;

    bool Init(const QString &presetFolder, bool preview, const QSize &previewSize, int threads);
    /// The records, and the path of the watermark, are copied.
    bool AddTask(const COOutput *output, const CIInput *input);
    bool AddMergeTask(const COOutput *output, int count, const CIInput *inputs);
    /// Whether a file that has the target's name is replaced, as it is by default, or fails the task.
    void setTargetReplaceable(bool replaceable);
    ZvConverterState zvConverterState() const;

    /// True promises exactly one convertStopped().
    bool Start();
    bool Pause();
    bool Continue();
    bool Stop();

    void TogglePreview();
    bool retrieveOutputPicture(QImage &picture);

signals:
    /// Also after Continue().
    void convertStarted();
    void convertPaused();
    void convertStopped(bool bError, bool bCanceled);
    /// The seconds converted so far; 0 follows the start at once.
    void progressChanged(int seconds);
    void gotOutputPicture();
    /// One line, with its line end.
    void gotOutputLog(const QString &text);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
