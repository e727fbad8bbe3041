/*
 * Drives one playback at a time for a GUI: calls steer a Playback through its transport, and the
 * playback's reports come back as signals. Init has to come first, because it stores the setup and
 * edits with which later playbacks are started. Reports are queued to the GUI thread with the
 * number of their run, so those that arrive after a stop are dropped. Pictures are stored here
 * just before their signal, which carries only a time, and receivers fetch them with the retrieve
 * calls.
 */
#include "mediabridge/qffpreviewwrapper.h"

#include "preview/playback.h"

#include <QDateTime>
#include <QFileInfo>

using namespace Engine;

namespace {

/// While the GUI thread is busy, no more frames than this pile up for it.
constexpr int mostFramesInFlight = 8;

/// Dragging a watermark sends its block again and again; the file is only read when it has changed.
class WatermarkFile
{
public:
    Result<QImage> image(const QString &path)
    {
        const QFileInfo file(path);
        const Stamp stamp{path, file.lastModified(), file.size()};
        // A failed load is kept under its stamp as well, so an unreadable file is not tried again
        // until its path, time or size changes.
        if (stamp != m_stamp) {
            m_image = path.isEmpty() ? QImage() : Watermark::loadImage(path);
            m_stamp = stamp;
        }
        return m_image;
    }

private:
    using Stamp = std::tuple<QString, QDateTime, qint64>;

    Stamp m_stamp;
    Result<QImage> m_image = QImage();
};

bool retrieve(const QImage &newest, QImage &picture)
{
    // A null image means that nothing has arrived yet; the caller's picture is then left as it
    // was.
    if (newest.isNull())
        return false;
    picture = newest;
    return true;
}

} // namespace

struct QFFPreviewWrapper::Private
{
    explicit Private(QFFPreviewWrapper *owner) : q(owner) {}

    void start();
    void discardPlayback();
    PlaybackListener listener();
    void postFrame(int run, const PreviewFrame &frame, double time);
    bool loadWatermark(const AVWaterMark &record, const QString &path);
    bool sendEdits();

    /// Runs the report on the GUI thread, unless its playback has been stopped by then.
    template<typename Report>
    void post(int run, Report report)
    {
        // Queued even when called on the GUI thread, so the signal comes after the current call
        // has returned. The run is compared on delivery, not on posting, which is what catches a
        // stop in between.
        QMetaObject::invokeMethod(
            q,
            [this, run, report] {
                if (run == currentRun)
                    report();
            },
            Qt::QueuedConnection);
    }

    QFFPreviewWrapper *q;
    std::optional<PreviewSetup> setup;
    WatermarkFile watermarkFile;
    ZvPreviewState state = ZvPreviewState_Idle;
    int currentRun = 0;
    // Goes up with each seek. Progress that carries another number belongs to a time before the
    // latest seek.
    int seekNumber = 0;
    // A seek made while there is no playback; the next start() uses it up.
    std::optional<Transport::Seek> seekWhileIdle;
    int position = 0;
    // Set when a playback ends by failing, and cleared by Init() or the next start().
    bool hasFailed = false;
    PreviewFrame frame;
    QImage snapshot;
    // Atomic because the playback's callback counts up while the GUI thread counts down.
    std::atomic_int framesInFlight = 0;
    std::unique_ptr<Playback> playback;
};

// Needs a setup and leaves the new playback paused; Play() sets it going. With a trimOffset of 100
// and a trimStart of 20 it begins at 120, unless a seek was stored while idle.
void QFFPreviewWrapper::Private::start()
{
    const Transport::Seek rangeStart{setup->input.trimOffset + setup->input.trimStart, seekNumber, std::nullopt};
    const Transport::Seek from = std::exchange(seekWhileIdle, std::nullopt).value_or(rangeStart);
    hasFailed = false;
    state = ZvPreviewState_Paused;
    playback = std::make_unique<Playback>(*setup, from, listener());
}

void QFFPreviewWrapper::Private::discardPlayback()
{
    // The playback goes before the counters are reset, so that it cannot count up a frame for the
    // next run.
    playback.reset();
    ++currentRun;
    // Reports of the old run are dropped without counting down. A count left at 8 would hold back
    // every expendable frame of the next run.
    framesInFlight = 0;
    state = ZvPreviewState_Idle;
    seekWhileIdle.reset();
    position = setup ? int(setup->input.trimStart) : 0;
}

PlaybackListener QFFPreviewWrapper::Private::listener()
{
    const int run = currentRun;
    PlaybackListener result;
    result.log = [this, run](const QString &line) { post(run, [this, line] { emit q->gotOutputLog(line + u'\n'); }); };
    result.frame = [this, run](const PreviewFrame &newest, double time, bool expendable) {
        // A frame that is not expendable is posted even when 8 are already waiting.
        if (!expendable || framesInFlight < mostFramesInFlight)
            postFrame(run, newest, time);
    };
    result.snapshot = [this, run](const QImage &image, double time) {
        post(run, [this, image, time] {
            snapshot = image;
            emit q->gotOutputPicture(time);
        });
    };
    result.progress = [this, run](int seconds, int afterSeek) {
        post(run, [this, seconds, afterSeek] {
            // After seek 5, a report still numbered 4 would make the position jump back for a
            // moment.
            if (afterSeek != seekNumber)
                return;
            position = seconds;
            emit q->progressChanged(seconds);
        });
    };
    result.seekDone = [this, run](void *cookie) { post(run, [this, cookie] { emit q->seekDone(cookie); }); };
    result.ended = [this, run](bool failed) {
        post(run, [this, failed] {
            // Everything is settled before the signal: its receiver finds the state idle, may
            // start again at once, and PauseAfterPlay() already knows of a failure.
            discardPlayback();
            hasFailed = failed;
            emit q->previewStopped(failed);
        });
    };
    return result;
}

/// One report for each signal, because the receiver of the first may stop the preview.
void QFFPreviewWrapper::Private::postFrame(int run, const PreviewFrame &newest, double time)
{
    // Counted once for each frame, though it may take two reports; the render report, which is
    // always posted, counts it down.
    ++framesInFlight;
    if (!newest.original.isNull()) {
        post(run, [this, image = newest.original, time] {
            frame.original = image;
            emit q->gotOutputOriginal(time);
        });
    }
    post(run, [this, image = newest.render, time] {
        --framesInFlight;
        frame.render = image;
        emit q->gotOutputRender(time);
    });
}

/// A preview goes on without a watermark that cannot be read.
bool QFFPreviewWrapper::Private::loadWatermark(const AVWaterMark &record, const QString &path)
{
    const auto image = watermarkFile.image(path);
    // On failure a null image replaces the earlier watermark, so the old one does not linger in
    // the edits.
    setup->edits.watermark = Watermark::of(record, image ? *image : QImage(), setup->renderSize);
    if (!image)
        post(currentRun, [this, line = image.failure().message] { emit q->gotOutputLog(line + u'\n'); });
    return bool(image);
}

bool QFFPreviewWrapper::Private::sendEdits()
{
    // Without a playback the edits just stay in the setup, which the next start() passes on.
    if (playback)
        playback->transport().setEdits(setup->edits);
    return true;
}

QFFPreviewWrapper::QFFPreviewWrapper(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this)) {}

QFFPreviewWrapper::~QFFPreviewWrapper()
{
    // Ended while this object is still whole, because the listener posts through it and uses the
    // members of Private.
    d->playback.reset();
}

bool QFFPreviewWrapper::Init(bool sourceFrames, const QSize &sourceSize, const QSize &renderSize,
                             const QSize &frameSize, bool /*reserved*/, WId /*window*/, const CIInput *input)
{
    if (!input)
        return false;
    d->setup = PreviewSetup{*input, Edits::of(*input), sourceFrames ? sourceSize : QSize(), renderSize, frameSize};
    // The file name belongs to the caller and may be gone after this call, so the copy drops the
    // pointer. The path is taken from the input itself below.
    d->setup->input.watermark.file = nullptr;
    // Comes after the new setup, whose trimStart becomes the position, and before the watermark is
    // loaded, whose log line would otherwise be posted under the old run and dropped.
    d->discardPlayback();
    d->hasFailed = false;
    d->frame = {};
    d->snapshot = {};
    d->loadWatermark(input->watermark, Edits::watermarkPath(*input));
    return true;
}

QFFPreviewWrapper::ZvPreviewState QFFPreviewWrapper::zvPreviewState() const
{
    return d->state;
}

QFFPreviewWrapper::ZvPreviewState QFFPreviewWrapper::GetProgress(int *seconds) const
{
    if (seconds)
        *seconds = d->position;
    return d->state;
}

bool QFFPreviewWrapper::Play()
{
    if (!d->setup)
        return false;
    if (d->state == ZvPreviewState_Playing)
        return true;
    // Posted before the playback exists, so that previewStarted is queued ahead of anything the
    // playback reports.
    d->post(d->currentRun, [this] { emit previewStarted(); });
    if (!d->playback)
        d->start();
    d->state = ZvPreviewState_Playing;
    d->playback->transport().setPlaying(true);
    return true;
}

bool QFFPreviewWrapper::Pause()
{
    if (d->state == ZvPreviewState_Playing) {
        d->state = ZvPreviewState_Paused;
        d->playback->transport().setPlaying(false);
        d->post(d->currentRun, [this] { emit previewPaused(); });
    }
    // True as well if it was paused already; false when idle, since there is nothing to pause.
    return d->state == ZvPreviewState_Paused;
}

bool QFFPreviewWrapper::Stop()
{
    d->discardPlayback();
    // Emitted directly, not queued, and also when nothing was playing.
    emit previewStopped(false);
    return true;
}

bool QFFPreviewWrapper::PauseAfterPlay()
{
    // Callers answer every stop with this call, so trying again after a failure would never end.
    if (!d->setup || d->hasFailed)
        return false;
    // start() leaves the playback paused, so this only prepares it; one that exists already goes
    // on as it is.
    if (!d->playback)
        d->start();
    return true;
}

bool QFFPreviewWrapper::SeekPos(int seconds)
{
    return SeekPosWithCookie(seconds, nullptr);
}

bool QFFPreviewWrapper::SeekPosWithCookie(double seconds, void *cookie)
{
    if (!d->setup || std::isnan(seconds))
        return false;
    // The upper limit keeps the conversion to int below in range, and a negative time becomes 0.
    // NaN was refused above because clamping would let it through.
    seconds = std::clamp<double>(seconds, 0, INT_MAX / 2);
    // Callers count from trimOffset, the transport from the start of the source: with an offset of
    // 100, a seek to 12.5 goes to 112.5 while the position shows 12.
    const Transport::Seek seek{d->setup->input.trimOffset + seconds, ++d->seekNumber, cookie};
    d->position = int(seconds);
    if (d->playback)
        d->playback->transport().seek(seek);
    else
        d->seekWhileIdle = seek;
    return true;
}

bool QFFPreviewWrapper::SeekNext()
{
    if (!Pause())
        return false;
    // A successful Pause() means the state is paused, and in that state there is a playback.
    d->playback->transport().step();
    return true;
}

bool QFFPreviewWrapper::Snap()
{
    if (!d->playback || !d->setup->input.mediaInfo.hasVideo)
        return false;
    d->playback->transport().snap();
    return true;
}

bool QFFPreviewWrapper::SetEffect(const CIEffect *effect)
{
    if (!d->setup || !effect)
        return false;
    const auto looks = [](const CIEffect &e) {
        return std::tie(e.brightness, e.contrast, e.hue, e.saturation, e.deinterlace);
    };
    // Compared before the stored effect is overwritten. The gain is sent on every call, but the
    // edits only when one of these five values differs.
    const bool changesPicture = looks(*effect) != looks(d->setup->edits.effect);
    d->setup->edits.effect = *effect;
    if (d->playback)
        d->playback->transport().setGain(d->setup->edits.gain());
    return !changesPicture || d->sendEdits();
}

bool QFFPreviewWrapper::SetCropAndZoom(const CICrop *crop, ZoomMode zoomMode)
{
    if (!d->setup || !crop)
        return false;
    const AVFileMediaInfo &info = d->setup->input.mediaInfo;
    d->setup->edits.setCrop(*crop, {info.width, info.height});
    d->setup->edits.zoom = zoomMode;
    return d->sendEdits();
}

bool QFFPreviewWrapper::SetWaterMark(const AVWaterMark *watermark)
{
    if (!d->setup || !watermark)
        return false;
    const bool loaded = d->loadWatermark(*watermark, QString::fromUtf8(watermark->file));
    // The edits are sent even if loading failed, so that a running preview loses the old
    // watermark; the result still tells of the failure.
    return d->sendEdits() && loaded;
}

bool QFFPreviewWrapper::SetV3D(const AVVideo3D *video3D)
{
    if (!d->setup || !video3D)
        return false;
    d->setup->edits.stereo = *video3D;
    return d->sendEdits();
}

bool QFFPreviewWrapper::retrieveOutputPicture(QImage &picture)
{
    return retrieve(d->snapshot, picture);
}

bool QFFPreviewWrapper::retrieveOutputOriginal(QImage &picture)
{
    // Frames without an original leave this one in place, so it can be older than the render.
    return retrieve(d->frame.original, picture);
}

bool QFFPreviewWrapper::retrieveOutputRender(QImage &picture)
{
    return retrieve(d->frame.render, picture);
}
