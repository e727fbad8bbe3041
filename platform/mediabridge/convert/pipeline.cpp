/*
 * Takes a conversion from its sources to the named output file. prepare() must succeed before
 * run(): it checks the target, creates the muxer, opens the encoders and keeps the first readers
 * for the feeds to take over. run() converts sound on a second thread and picture on the calling
 * one, and bounded queues link the stages of each. A stage that ends or fails closes its queues so
 * that its neighbours end too, while the Pacer carries the stop and its reason.
 */
#include "convert/pipeline.h"

#include "filter/stereo.h"
#include "system/machine.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace Engine {
namespace {

/// Frames between two stages: enough to even out their pace, few enough not to matter for memory.
constexpr std::size_t queueLength = 4;
/// The DV muxer drops a frame for which it has too little sound, and any sound that is left over.
constexpr double dvTrailingSilence = 0.1;
/// Durations are often a little off. A greater shortfall is worth a line in the log.
constexpr double notableShortfall = 0.5;

// Sound may come from files of its own, and the target must not be one of these either.
QStringList sourcePaths(const CIInput &input)
{
    QStringList paths(fieldText(input.path));
    for (const CIExtraAudio &extra : input.extraAudioInputs())
        paths << fieldText(extra.path);
    return paths;
}

} // namespace

Pipeline::Pipeline(const Task &task, Pacer &pacer, const Observer &observer)
    : m_task(task), m_pacer(pacer), m_observer(observer)
{}

Result<void> Pipeline::prepare()
{
    for (const Part &part : m_task.parts)
        m_observer.log(u"Source: "_s + fieldText(part.input.path));
    m_observer.log(u"Target: "_s + fieldText(m_task.output.path));
    // Comes before the muxer, which creates a file beside the target.
    const auto target = targetPath();
    if (!target)
        return target.failure();
    auto parameters = ExtraParameters::parse(fieldText(m_task.output.extraParameters));
    if (!parameters)
        return parameters.failure();
    auto muxer = Muxer::create(fieldText(m_task.output.formatName), *target, m_task.existingTarget);
    if (!muxer)
        return muxer.failure();
    m_muxer = std::move(*muxer);

    const EncoderRequest request{m_task.output, *parameters, *m_muxer, m_task.threads, m_observer};
    if (auto prepared = prepareVideo(request); !prepared)
        return prepared;
    if (auto prepared = prepareAudio(request); !prepared)
        return prepared;
    if (!m_videoEncoder && !m_audioEncoder)
        return Failure{u"The source has nothing that this output could hold"_s};
    // Has to follow both encoders, since a container's streams must be known before its header is
    // written.
    if (auto started = m_muxer->start(tags(), *parameters); !started)
        return started;
    // Asked last, when the encoders and the muxer have all had the parameters.
    if (const QStringList unused = parameters->unused(); !unused.isEmpty())
        m_observer.log(u"Extra parameters that do not apply: "_s + unused.join(u' '));
    return {};
}

Result<QString> Pipeline::targetPath() const
{
    const QString text = fieldText(m_task.output.path);
    const SourcePath target = SourcePath::parse(text);
    // A path that fills its field to the last byte may have been cut.
    if (!target.isFile() || target.location.isEmpty() || std::size_t(text.toUtf8().size()) >= sizeof(COOutput::path))
        return Failure{u"The target's path is empty, too long or no file"_s};
    // Else it would only fail when the finished file is given its name.
    const QFileInfo file(target.location);
    if (file.fileName().toUtf8().size() > Machine::longestFileName(file.path()))
        return Failure{u"The target's name is too long for its folder"_s};

    // Compares identities rather than paths, so that two spellings of one path do not pass for two
    // files. Without an identity there is nothing to compare.
    const auto identity = Machine::fileIdentity(target.location);
    for (const Part &part : m_task.parts) {
        for (const QString &source : sourcePaths(part.input)) {
            if (identity && identity == Machine::fileIdentity(SourcePath::parse(source).location))
                return Failure{u"The target is one of the sources"_s};
        }
    }
    return target.location;
}

Result<void> Pipeline::prepareVideo(const EncoderRequest &request)
{
    // There is one encoder for the whole output, modelled on the first part with a picture.
    // PictureFeed brings later parts to the same target format.
    const auto first = std::ranges::find_if(m_task.parts, PictureReader::isWanted, &Part::input);
    if (m_task.output.audioOnly || first == m_task.parts.end())
        return {};
    auto reader = PictureReader::open(first->input, m_task.threads, m_observer);
    if (!reader)
        return reader.failure();
    // Kept for convertPicture(), so that the source need not be opened twice.
    m_firstPictures = std::move(*reader);
    m_mode = first->input.output3DMode();

    // Three cuts from one file still count as one source.
    const bool isOneSource = std::ranges::all_of(
        m_task.parts, [&](const Part &part) { return fieldText(part.input.path) == fieldText(first->input.path); });
    auto encoder = VideoEncoder::open(
        request, {m_firstPictures->stream(), m_mode, first->input.video3D.switchLeftRight != 0, isOneSource});
    if (!encoder)
        return encoder.failure();
    m_videoEncoder.emplace(std::move(*encoder));
    // The Pacer must know of the track before the threads start, since a track without a partner
    // waits for nobody.
    m_pacer.addTrack(Pacer::Track::Picture);
    return {};
}

Result<void> Pipeline::prepareAudio(const EncoderRequest &request)
{
    const auto first = std::ranges::find_if(m_task.parts, SoundReader::isWanted, &Part::input);
    if (first == m_task.parts.end())
        return {};
    auto reader = SoundReader::open(first->input, m_observer);
    if (!reader)
        return reader.failure();
    // convertSound() hands this on to SoundFeed, which leaves the member null.
    m_firstSound = std::move(*reader);

    auto encoder = AudioEncoder::open(request, m_firstSound->stream());
    if (!encoder)
        return encoder.failure();
    m_audioEncoder.emplace(std::move(*encoder));
    m_pacer.addTrack(Pacer::Track::Sound);
    return {};
}

/// The title of an album would be wrong on one of its tracks, and that of a part on a merge.
Tags Pipeline::tags() const
{
    if (m_task.parts.size() != 1)
        return {};
    // prepare() has made sure of at least one encoder, so m_firstSound is set when m_firstPictures
    // is not. run() moves the readers away, so this has to be called before it.
    const bool isWhole = (m_firstPictures ? m_firstPictures->range() : m_firstSound->range()).isWholeSource();
    return isWhole ? (m_firstPictures ? m_firstPictures->source() : m_firstSound->source()).description().tags : Tags();
}

Result<void> Pipeline::run(const std::atomic_bool &livePictureOn, const std::function<void(QImage)> &showLivePicture)
{
    // Declared outside the block because the rendering thread uses it until that thread is joined.
    LivePicture livePicture(packedSize(m_task.livePictureSize, m_mode), livePictureOn, showLivePicture);
    {
        // Leaving the block joins this thread, so both tracks are through before the muxer
        // finishes the file.
        const std::jthread sound([this] { convertSound(); });
        convertPicture(livePicture);
    }
    const Failure stopped{u"Stopped"_s};
    // This is also the way out after a stage has failed. The result says no more than that it
    // stopped; the reason is in Pacer::failure().
    if (!m_pacer.proceed())
        return stopped;

    // Parts that promise 60 seconds and give 58.8 are logged as 1.2 short, while a lack of 0.3
    // goes unmentioned.
    double promised = 0;
    for (const Part &part : m_task.parts)
        promised += Range::nominalLength(part.input);
    if (const double shortfall = promised - m_pacer.length(); shortfall > notableShortfall)
        m_observer.log(u"The source ends early, by %1 seconds."_s.arg(shortfall, 0, 'f', 1));

    if (auto finished = m_muxer->finish(); !finished)
        return finished;
    // A cancel that came during finish() still counts here: the file does not get its name and is
    // removed along with the muxer.
    return m_pacer.proceed() ? m_muxer->commit() : stopped;
}

void Pipeline::convertPicture(LivePicture &livePicture)
{
    if (!m_videoEncoder)
        return;
    // The queues and the feed are declared before the threads that use them, so they are destroyed
    // only after the threads have been joined.
    BoundedQueue<PictureOrder> orders(queueLength);
    BoundedQueue<FramePtr> frames(queueLength);
    PictureFeed feed(m_task, m_videoEncoder->format(), m_mode, m_pacer, orders, m_observer);
    const std::jthread feeding([&] {
        check(feed.run(std::move(m_firstPictures)));
        orders.close();
    });
    const std::jthread rendering([&] {
        check(render(orders, frames, livePicture));
        // If render() gave up early, the feed may be waiting for room in a full queue, and closing
        // it lets the feed leave.
        orders.close();
        frames.close();
    });
    check(encode(frames));
    // Must come before the threads are joined, or a renderer that waits for room would hold up the
    // join for ever.
    frames.close();
}

Result<void> Pipeline::render(BoundedQueue<PictureOrder> &orders, BoundedQueue<FramePtr> &frames,
                              LivePicture &livePicture)
{
    // The latest result, given out again for orders without a frame. The first order does carry
    // one, since PictureFeed shows something before it orders.
    FramePtr rendered;
    while (const auto order = orders.pop()) {
        if (order->frame) {
            auto frame = order->chain->render(*order->frame, order->cues);
            if (!frame)
                return frame.failure();
            rendered = std::move(*frame);
            livePicture.offer(*rendered);
        }
        if (!frames.push(shareFrame(*rendered)))
            break;
    }
    return {};
}

Result<void> Pipeline::encode(BoundedQueue<FramePtr> &frames)
{
    // At a constant rate a frame's number stands for its time, so repeated frames are counted as
    // well.
    for (int64_t number = 0;; ++number) {
        const auto frame = frames.pop();
        // Asked before the empty frame is looked at: after a stop, a closed queue must not pass
        // for the end and have the encoder drained. It also holds the encoder while paused.
        if (!m_pacer.proceed())
            return {};
        if (!frame)
            return m_videoEncoder->drain();
        if (auto encoded = m_videoEncoder->encode(**frame, number); !encoded)
            return encoded;
    }
}

/// The encoder takes most of the time, so decoding runs beside it.
void Pipeline::convertSound()
{
    if (!m_audioEncoder)
        return;
    BoundedQueue<FramePtr> samples(queueLength);
    SoundFeed feed(m_task, m_audioEncoder->format(), m_pacer, samples, m_observer);
    const double trailingSilence = m_muxer->isFormat("dv") ? dvTrailingSilence : 0;
    const std::jthread feeding([&] {
        check(feed.run(std::move(m_firstSound), trailingSilence));
        samples.close();
    });
    check(encodeSound(samples));
    // As with the picture, this frees a feed that waits for room before its thread is joined.
    samples.close();
}

Result<void> Pipeline::encodeSound(BoundedQueue<FramePtr> &samples)
{
    for (;;) {
        const auto frame = samples.pop();
        // Can be empty after a stop as well as at the end, so the Pacer is asked before the
        // encoder is drained.
        if (!m_pacer.proceed())
            return {};
        if (!frame)
            return m_audioEncoder->drain();
        if (auto encoded = m_audioEncoder->encode(**frame); !encoded)
            return encoded;
    }
}

/// A stage reports its failure before it closes its queues, so no other takes that for the end.
void Pipeline::check(const Result<void> &stage)
{
    // Once one stage has failed, the failures that follow from it in others are dropped by the
    // Pacer.
    if (!stage)
        m_pacer.fail(stage.failure());
}

} // namespace Engine
