/*
 * Runs one conversion from setCurrentItem() to convertStopped(). onConvert() collects the item's
 * inputs, creates a converter engine for this one output and starts it; the engine's reports come
 * back to the slots here, which update the item's state, the live picture and the progress before
 * passing the news on. m_converter is set just while an output is in work, and the commands do
 * nothing without it. A failed start takes the same way out as a finished conversion, through
 * onConvertStopped(), so the run's total stays in step.
 */
#include "preview/zvrecaster.h"

#include "framework/clockformat.h"
#include "framework/wkresourcemgr.h"
#include "framework/wksettings.h"
#include "mediabridge/qffconverterwrapper.h"
#include "model/outputnameindex.h"
#include "model/zvmediaoutputitem.h"
#include "model/zvvideomodel.h"
#include "preview/pictureframe.h"
#include "ui_zvrecaster.h"

#include <vector>

namespace {

// Adds up the fractions first and converts once. A total of 0.2 seconds still counts as 1, while
// no inputs, or inputs without length, give 0.
int taskLength(std::span<const CIInput> inputs)
{
    double seconds = 0;
    for (const CIInput &input : inputs)
        seconds += input.trimLength;
    return seconds > 0 ? std::max(wholeSeconds(seconds), 1) : 0;
}

/// The input whose picture sets the output's size.
const CIInput &leadingInput(std::span<const CIInput> inputs)
{
    // Falls back to the first input when none has video, so the list must not be empty;
    // startTask() checks that beforehand.
    const auto withVideo = std::ranges::find_if(inputs, [](const CIInput &input) { return input.mediaInfo.hasVideo; });
    return withVideo != inputs.end() ? *withVideo : inputs.front();
}

bool isTargetReplaceable(const ZvVideoModel &model, const COOutput &output)
{
    // Writers are looked up by file name alone: the section after the last slash makes "b.mp4" of
    // "a/b.mp4". Without a writer for that name the target is not replaceable.
    const ZvMediaOutputItem *writer = model.outputNames().writerOf(fieldText(output.path).section(u'/', -1));
    return writer && writer->replacesTarget();
}

} // namespace

ZvRecaster::ZvRecaster(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::ZvRecaster>())
{
    m_ui->setupUi(this);
    QPixmap black(m_ui->wdgPreview->minimumSize());
    // A new pixmap has undefined content until it is filled.
    black.fill(Qt::black);
    m_ui->wdgPreviewBlack->setPixmap(black);
    m_ui->wdgPreviewAudio->setShowStaticPicture(true, WkResourceMgr::previewAudioPicturePath());
}

ZvRecaster::~ZvRecaster() = default;

bool ZvRecaster::setCurrentItem(const QModelIndex &index, int outputIndex)
{
    // An invalid index has no model, so it ends in the same refusal as an index of some other
    // model. The previous item and output then stay current.
    const auto *model = qobject_cast<const ZvVideoModel *>(index.model());
    ZvVideoModelItem *item = model ? model->itemByModelIndex(index) : nullptr;
    if (!item)
        return false;

    m_item = item;
    m_outputIndex = outputIndex;
    m_nConvertStart = 0;
    m_nConvertLength = 0;
    // No input: a Stop between two outputs would find no engine to stop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    clearWidget();
    return true;
}

ZvVideoModelItem *ZvRecaster::getm_pZvVMItem() const
{
    return m_item;
}

void ZvRecaster::getOutput3DScreenInfo(Mode3D mode, bool &is3D, bool &topBottom, bool &half)
{
    const ScreenLayout3D layout(mode);
    is3D = layout.is3D;
    topBottom = layout.topBottom;
    half = layout.half;
}

void ZvRecaster::clearWidget()
{
    m_ui->wdgPreview->clearVideo();
}

void ZvRecaster::showAudioPriview(bool audioOnly)
{
    m_audioOnly = audioOnly;
    if (!audioOnly)
        clearWidget();
    showPage();
}

void ZvRecaster::showPreview(bool checked)
{
    m_showPreview = checked;
    showPage();
    if (m_converter)
        m_converter->TogglePreview();
}

void ZvRecaster::showPage()
{
    // Sound-only display takes precedence over the preview switch, whose setting is kept for the
    // next output with a picture.
    QWidget *page = m_showPreview ? m_ui->page : m_ui->page_2;
    m_ui->stackedWidget->setCurrentWidget(m_audioOnly ? m_ui->pageAudio : page);
}

void ZvRecaster::onConvert()
{
    if (m_converter || startTask())
        return;

    // startTask() can fail after it has created the engine. Left in place, that engine would make
    // the next onConvert() return at once.
    releaseEngine();
    // Queued, because a listener may start the next output from convertStopped(). With a direct
    // call, a row of failing outputs would nest one onConvert() inside the other.
    QMetaObject::invokeMethod(
        this,
        [this] {
            emit gotOutputLog("Error: the output could not be started.\n");
            onConvertStopped(true, false);
        },
        Qt::QueuedConnection);
}

bool ZvRecaster::startTask()
{
    if (!m_item)
        return false;
    // The first call passes no buffer and serves to size the vector; the second fills it.
    std::vector<CIInput> inputs(m_item->inputList(nullptr, 0));
    m_item->inputList(inputs.data(), static_cast<int>(inputs.size()));
    m_nConvertStart = 0;
    // Set before the output is looked up, so that an output that fails further down still adds its
    // length to the run in onConvertStopped().
    m_nConvertLength = taskLength(inputs);

    const COOutput *output = m_item->output(m_outputIndex, true);
    return !inputs.empty() && output && startEngine(*output, inputs);
}

bool ZvRecaster::startEngine(const COOutput &output, std::span<const CIInput> inputs)
{
    m_converter = new QFFConverterWrapper(this);
    // Connected before Init() and Start(), so that no report made during either is lost.
    connect(m_converter, &QFFConverterWrapper::gotOutputPicture, this, &ZvRecaster::onGotOutputPicture);
    connect(m_converter, &QFFConverterWrapper::gotOutputLog, this, &ZvRecaster::gotOutputLog);
    connect(m_converter, &QFFConverterWrapper::convertStarted, this, &ZvRecaster::onConvertStarted);
    connect(m_converter, &QFFConverterWrapper::convertPaused, this, &ZvRecaster::onConvertPaused);
    connect(m_converter, &QFFConverterWrapper::convertStopped, this, &ZvRecaster::onConvertStopped);
    connect(m_converter, &QFFConverterWrapper::progressChanged, this, &ZvRecaster::onProgressChanged);

    const CIInput &leading = leadingInput(inputs);
    const QSize previewSize =
        prepareViewer(*m_ui->wdgPreview, PictureFrame::ofOutput(leading, output), leading.output3DMode());
    if (!m_converter->Init(WkSettings::ffpresetDir(), m_showPreview, previewSize, m_threadCount))
        return false;

    m_converter->setTargetReplaceable(isTargetReplaceable(*m_item->model(), output));
    // A single input goes in as a plain task; two or more are merged into the one output.
    const bool added = inputs.size() == 1
                           ? m_converter->AddTask(&output, inputs.data())
                           : m_converter->AddMergeTask(&output, static_cast<int>(inputs.size()), inputs.data());
    return added && m_converter->Start();
}

void ZvRecaster::releaseEngine()
{
    if (!m_converter)
        return;
    // It may be the sender of the report that is being handled.
    m_converter->disconnect(this);
    // The member is null at once, although the old engine lives until the event loop deletes it,
    // so a new conversion can begin in the meantime.
    std::exchange(m_converter, nullptr)->deleteLater();
}

void ZvRecaster::onPause()
{
    if (m_converter)
        m_converter->Pause();
}

void ZvRecaster::onContinue()
{
    if (m_converter)
        m_converter->Continue();
}

void ZvRecaster::onCancel()
{
    if (m_converter)
        m_converter->Stop();
}

void ZvRecaster::onConvertStarted()
{
    if (m_item)
        m_item->setProcessState(ZvVideoModelItem::State_Process);
    emit convertStarted();
}

void ZvRecaster::onConvertPaused()
{
    if (m_item)
        m_item->setProcessState(ZvVideoModelItem::State_Paused);
    emit convertPaused();
}

void ZvRecaster::onConvertStopped(bool bError, bool bCanceled)
{
    // The engine has to go before the signal below: a listener that calls onConvert() from there
    // would be turned away while m_converter is still set.
    releaseEngine();
    if (m_item)
        m_item->setProcessState(bError ? ZvVideoModelItem::State_Error : ZvVideoModelItem::State_Finish);
    // Added as double, so that the sum itself cannot overflow an int. This comes before the
    // signal, since the next output's total progress builds on it.
    m_nConvertFinish = wholeSeconds(double(m_nConvertFinish) + m_nConvertLength);
    emit convertStopped(bError, bCanceled);
}

void ZvRecaster::onProgressChanged(int nProgress)
{
    emit progressChanged(nProgress);
    // With 60 seconds of earlier outputs and a start of 0, a progress of 10 is reported as 70.
    emit totalProgressChanged(m_nConvertFinish + nProgress - m_nConvertStart);
}

void ZvRecaster::onGotOutputPicture()
{
    if (QImage picture; m_converter && m_converter->retrieveOutputPicture(picture))
        m_ui->wdgPreview->onUpdateVideo(picture);
}
