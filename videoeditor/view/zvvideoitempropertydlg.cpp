/*
 * Collects the properties of one video item as a list of key and value pairs, shows the media part
 * in labels and exports the whole list as text. init() takes a snapshot into m_values and
 * m_aspectRatio, which showValues() and saveProperty() then read, so later changes to the item do
 * not show until init() runs again. The list has a fixed order, four video values, four audio
 * values and then the edit settings, and showValues() depends on it.
 */
#include "view/zvvideoitempropertydlg.h"

#include "import/textexport.h"
#include "mediabridge/sourcepath.h"
#include "model/zvvideomodelitem.h"
#include "ui_zvvideoitempropertydlg.h"
#include "view/skinpictures.h"
#include "view/zvvideoitemdelegate.h"

namespace {

using Values = QList<std::pair<QString, QString>>;

// Finds the audio entry to describe. With extra audio inputs, audioTrack is a position among them:
// with two extras, 1 picks the second, while 2 falls back to the first, as does a negative value,
// which turns into a huge number in the cast. Without extras it is compared with each entry's
// trackIndex, and the first entry stands in when none matches. Null means there is no audio.
const AVAudioEntry *chosenAudio(const CIInput &input)
{
    if (const auto extras = input.extraAudioInputs(); !extras.empty()) {
        const auto chosen = std::size_t(input.audioTrack);
        return &extras[chosen < extras.size() ? chosen : 0].mediaInfo.audio[0];
    }
    const auto entries = input.mediaInfo.audioEntries();
    for (const AVAudioEntry &entry : entries) {
        if (entry.trackIndex == input.audioTrack)
            return &entry;
    }
    return entries.empty() ? nullptr : &entries.front();
}

QString frameRateText(const AVFileMediaInfo &info)
{
    // A zero denominator means no usable rate; the empty text is shown as N/A.
    if (info.frameRateDen == 0)
        return {};
    // 25000 thousandths give "25 fps", 29970 give "29.970 fps".
    const bool isWhole = info.frameRateThousandths() % 1000 == 0;
    return QStringLiteral("%1 fps").arg(info.frameRate(), 0, 'f', isWhole ? 0 : 3);
}

QString bitRateText(int bitRate)
{
    // Whole division drops the rest: 128500 becomes "128 kbps".
    return QStringLiteral("%1 kbps").arg(bitRate / 1000);
}

// Clears the values but keeps the keys, so the list has the same length and order with or without
// a stream. Removing pairs instead would shift the positions showValues() reads.
Values blanked(Values values)
{
    for (auto &value : values)
        value.second.clear();
    return values;
}

Values videoValues(const AVFileMediaInfo &info)
{
    const Values values{
        {"Video Encoder", fieldText(info.videoCodecName)},
        {"Resolution", QStringLiteral("%1*%2").arg(info.width).arg(info.height)},
        {"Frame Rate", frameRateText(info)},
        {"Video Bitrate", bitRateText(info.videoBitRate)},
    };
    return info.hasVideo ? values : blanked(values);
}

Values audioValues(const AVAudioEntry *chosen)
{
    // A default entry stands in for null so that the pairs can be built; their values are blanked
    // on return.
    const AVAudioEntry entry = chosen ? *chosen : AVAudioEntry{};
    const Values values{
        {"Audio Encoder", fieldText(entry.codecName)},
        {"Sample Rate", QStringLiteral("%1 Hz").arg(entry.sampleRate)},
        {"Channels", fieldText(entry.channelDescription)},
        {"Audio Bitrate", bitRateText(entry.bitRate)},
    };
    return chosen ? values : blanked(values);
}

Values editValues(const CIInput &input)
{
    const QString path = fieldText(input.path);
    const SourcePath source = SourcePath::parse(path);
    // For a source that is a file, only its location is listed; any other source keeps its full
    // path text. The settings below are written as the plain stored numbers, without units.
    return {
        {"In File", source.isFile() ? source.location : path},
        {"Trim Length", QString::number(input.trimLength)},
        {"Trim Time Start", QString::number(input.trimStart)},
        {"Trim Time Offset", QString::number(input.trimOffset)},
        {"Effect Brightness", QString::number(input.effect.brightness)},
        {"Effect Contrast", QString::number(input.effect.contrast)},
        {"Effect Hue", QString::number(input.effect.hue)},
        {"Effect Saturation", QString::number(input.effect.saturation)},
        {"Effect Volume", QString::number(input.effect.volume)},
        {"Effect Deinterlace", QString::number(input.effect.deinterlace)},
        {"Crop H", QString::number(input.crop.height)},
        {"Crop W", QString::number(input.crop.width)},
        {"Crop X", QString::number(input.crop.x)},
        {"Crop Y", QString::number(input.crop.y)},
        {"Mark Transparency", QString::number(input.watermark.transparency)},
        {"Mark W", QString::number(input.watermark.width)},
        {"Mark X", QString::number(input.watermark.x)},
        {"Mark Y", QString::number(input.watermark.y)},
        {"Mark File", QString::fromUtf8(input.watermark.file)},
        {"Zoom", QString::number(int(input.zoomMode))},
    };
}

Values valuesOf(const CIInput &input)
{
    return videoValues(input.mediaInfo) + audioValues(chosenAudio(input)) + editValues(input);
}

} // namespace

// The values start as a full list of blanks, so showing or exporting before init() finds every
// position it reads.
ZvVideoItemPropertyDlg::ZvVideoItemPropertyDlg(QWidget *parent)
    : WkDialogBase(parent), m_ui(std::make_unique<Ui::ZvVideoItemPropertyDlg>()), m_values(blanked(valuesOf({})))
{
    m_ui->setupUi(this);
    connect(m_ui->btnExport, &QPushButton::clicked, this, &ZvVideoItemPropertyDlg::saveProperty);
    for (QLabel *label : {m_ui->lblVideoCodecTag, m_ui->lblVideoCodec, m_ui->lblAudioCodecTag, m_ui->lblAudioCodec})
        label->setMinimumWidth(zoomed(label->minimumWidth()));
    postCreateDerivedDialog(true, false, nullptr);
}

ZvVideoItemPropertyDlg::~ZvVideoItemPropertyDlg() = default;

bool ZvVideoItemPropertyDlg::init(const QModelIndex &index)
{
    const ZvVideoModelItem *item = ZvVideoItemDelegate::itemFromIndex(index);
    if (!item || !item->input())
        return false;

    const AVFileMediaInfo &info = item->input()->mediaInfo;
    // Both parts must be non-zero: 16 and 9 give "16:9", 16 and 0 give an empty text. The ratio is
    // kept outside m_values, so it is shown but not exported.
    const bool hasAspect = info.hasVideo && info.displayAspectNum != 0 && info.displayAspectDen != 0;
    m_aspectRatio =
        hasAspect ? QStringLiteral("%1:%2").arg(info.displayAspectNum).arg(info.displayAspectDen) : QString();
    m_values = valuesOf(*item->input());
    showValues();
    return true;
}

void ZvVideoItemPropertyDlg::showValues()
{
    const auto show = [](QLabel *label, const QString &value) { label->setText(value.isEmpty() ? tr("N/A") : value); };
    // The order must match videoValues() followed by audioValues(), because the labels are paired
    // with the first eight values by position alone.
    const std::array labels{m_ui->lblVideoCodec, m_ui->lblResolution, m_ui->lblFrameRate, m_ui->lblVideoBitrate,
                            m_ui->lblAudioCodec, m_ui->lblSampleRate, m_ui->lblChannels,  m_ui->lblAudioBitrate};
    for (int line = 0; QLabel * label : labels)
        show(label, m_values[line++].second);
    show(m_ui->lblAspectRatio, m_aspectRatio);
}

void ZvVideoItemPropertyDlg::saveProperty()
{
    QStringList lines;
    // A blank value is exported as its key and a tab with nothing after it; "N/A" exists only on
    // screen. The keys are not translated.
    for (const auto &[key, value] : std::as_const(m_values))
        lines.append(key + u'\t' + value);
    exportLines(this, tr("Save"), "property.txt", lines);
}

void ZvVideoItemPropertyDlg::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // This sets the form's own texts again, so the values have to be written back afterwards,
        // which also renews the translated "N/A".
        m_ui->retranslateUi(this);
        showValues();
    }
}
