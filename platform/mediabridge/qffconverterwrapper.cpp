/*
 * Offers a conversion as a Qt object with signals and a state. Tasks are added first, then Start()
 * hands them to a Conversion, whose listener posts each report to the object's own thread. There
 * the finished report leads to finish(), which frees the conversion and makes the object ready for
 * the next task. The count of finished tasks ties each posted report to its task.
 */
#include "mediabridge/qffconverterwrapper.h"

#include "convert/conversion.h"
#include "filter/edits.h"

#include <QThread>

using Engine::Conversion;

struct QFFConverterWrapper::Private
{
    explicit Private(QFFConverterWrapper *owner) : q(owner) {}

    Conversion::Listener listener();
    void finish(Conversion::Outcome outcome);

    /// Runs the report on the GUI thread, unless its task has been reported as stopped by then.
    template<typename Report>
    void post(int taskNumber, Report report)
    {
        QMetaObject::invokeMethod(
            q,
            [this, taskNumber, report] {
                // Compared when the report runs, not when it is posted: a report of task 0 still
                // queued when finish() raises the count to 1 is dropped.
                if (taskNumber == finishedTasks)
                    report();
            },
            Qt::QueuedConnection);
    }

    QFFConverterWrapper *q;
    Engine::Task task;
    bool livePicture = false;
    ZvConverterState state = ZvConverterState_Idle;
    int finishedTasks = 0;
    // The newest live picture. It outlasts its task and is cleared by the next Start().
    QImage picture;
    std::unique_ptr<Conversion> conversion;
};

Conversion::Listener QFFConverterWrapper::Private::listener()
{
    // Fixed when the conversion starts, so its reports keep this number even if they arrive after
    // the count has moved on.
    const int number = finishedTasks;
    Conversion::Listener result;
    result.log = [this, number](const QString &line) {
        post(number, [this, line] { emit q->gotOutputLog(line + u'\n'); });
    };
    result.progress = [this, number](int seconds) {
        post(number, [this, seconds] { emit q->progressChanged(seconds); });
    };
    result.picture = [this, number](const QImage &image) {
        post(number, [this, image] {
            picture = image;
            emit q->gotOutputPicture();
        });
    };
    result.finished = [this, number](Conversion::Outcome outcome) {
        post(number, [this, outcome] { finish(outcome); });
    };
    return result;
}

void QFFConverterWrapper::Private::finish(Conversion::Outcome outcome)
{
    // All of this comes before the signal, so a slot connected to it finds the object idle and can
    // add and start the next task right away.
    conversion.reset();
    state = ZvConverterState_Idle;
    ++finishedTasks;
    emit q->convertStopped(outcome == Conversion::Outcome::Failed, outcome == Conversion::Outcome::Canceled);
}

QFFConverterWrapper::QFFConverterWrapper(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this))
{
    d->task.threads = QThread::idealThreadCount();
}

QFFConverterWrapper::~QFFConverterWrapper()
{
    // Ends the conversion while this object and its private part are still whole, since the
    // listener's callbacks refer to both.
    d->conversion.reset();
}

// Encoder settings come with the output record, so there are no preset files to look for.
bool QFFConverterWrapper::Init(const QString & /*presetFolder*/, bool preview, const QSize &previewSize, int threads)
{
    // Refused until finish() has freed the conversion, which is later than the call to Stop().
    if (d->conversion)
        return false;
    d->livePicture = preview;
    d->task.livePictureSize = previewSize;
    d->task.threads = threads > 0 ? threads : QThread::idealThreadCount();
    return true;
}

bool QFFConverterWrapper::AddTask(const COOutput *output, const CIInput *input)
{
    return AddMergeTask(output, 1, input);
}

bool QFFConverterWrapper::AddMergeTask(const COOutput *output, int count, const CIInput *inputs)
{
    // Takes one set of inputs per start: a second call before Start(), or one during a conversion,
    // fails and leaves the task as it was.
    if (d->conversion || !d->task.parts.empty() || !output || !inputs || count <= 0)
        return false;
    d->task.output = *output;
    for (const CIInput &input : std::span(inputs, count)) {
        d->task.parts.push_back({input, Engine::Edits::watermarkPath(input)});
        // The path has been taken from the caller's record just before; the copy's pointer is
        // cleared so that the task does not go on referring to the caller's memory.
        d->task.parts.back().input.watermark.file = nullptr;
    }
    return true;
}

void QFFConverterWrapper::setTargetReplaceable(bool replaceable)
{
    using Existing = Engine::PendingFile::Existing;
    d->task.existingTarget = replaceable ? Existing::Replace : Existing::Keep;
}

QFFConverterWrapper::ZvConverterState QFFConverterWrapper::zvConverterState() const
{
    return d->state;
}

bool QFFConverterWrapper::Start()
{
    // This also refuses a second start during a conversion, because the parts are emptied below
    // and none can be added until it has finished.
    if (d->task.parts.empty())
        return false;
    d->state = ZvConverterState_Running;
    d->picture = {};
    // Posted before the conversion exists, so that the start and the zero progress arrive ahead of
    // its own reports.
    d->post(d->finishedTasks, [this] { emit convertStarted(); });
    d->post(d->finishedTasks, [this] { emit progressChanged(0); });
    d->conversion = std::make_unique<Conversion>(d->task, d->livePicture, d->listener());
    d->task.parts.clear();
    return true;
}

bool QFFConverterWrapper::Pause()
{
    if (d->state != ZvConverterState_Running)
        return false;
    d->state = ZvConverterState_Paused;
    d->conversion->setPaused(true);
    // Posted like the conversion's reports, so it keeps its place among them instead of overtaking
    // those already queued.
    d->post(d->finishedTasks, [this] { emit convertPaused(); });
    return true;
}

bool QFFConverterWrapper::Continue()
{
    if (d->state != ZvConverterState_Paused)
        return false;
    d->state = ZvConverterState_Running;
    // Queued before the conversion goes on, so the signal precedes the reports of the resumed
    // work.
    d->post(d->finishedTasks, [this] { emit convertStarted(); });
    d->conversion->setPaused(false);
    return true;
}

bool QFFConverterWrapper::Stop()
{
    if (!d->conversion)
        return false;
    // Only asks for the end. The state and the conversion stay as they are until the finished
    // report reaches finish().
    d->conversion->cancel();
    return true;
}

void QFFConverterWrapper::TogglePreview()
{
    // Remembered even when nothing is running; the next Start() then uses it, unless Init() sets
    // it again.
    d->livePicture = !d->livePicture;
    if (d->conversion)
        d->conversion->setLivePicture(d->livePicture);
}

bool QFFConverterWrapper::retrieveOutputPicture(QImage &picture)
{
    // Without a picture the caller's image is left untouched.
    if (d->picture.isNull())
        return false;
    picture = d->picture;
    return true;
}
