/*
 * Edits the settings of one profile through combo boxes whose choices come from its format and
 * current codecs. Two copies are held: one stays as opened, the other takes the edits. A plain
 * change is read back into the edited copy, while a change of codec or channels adjusts dependent
 * values and refills the boxes. A flag mutes these handlers during a refill, and each finished
 * change or refill emits a signal, after which the problem text can be asked for again.
 */
#include "profilesettingsform.h"

#include "mediabridge/mediabridge.h"
#include "profileformat.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QScopedValueRollback>

namespace {

// Offered for codecs without a size list of their own, after those that the codec refuses are
// taken out.
const QList<QSize> commonSizes = {sourceSize, {3840, 2160}, {2560, 1440}, {1920, 1080}, {1280, 720}, {1024, 576},
                                  {854, 480}, {640, 480},   {640, 360},   {480, 272},   {320, 240}};
// Must stay in ascending order, because showVideoChoices() finds the place for another rate by
// binary search.
const QList<int> commonBitRates = {250'000,   500'000,   1'000'000,  2'000'000,  3'000'000,  4'000'000,
                                   6'000'000, 8'000'000, 12'000'000, 20'000'000, 40'000'000, 80'000'000};

/// Lists the choices and, with them, the current value, which may be one that the user typed.
template<typename T, typename TextOf>
void fill(QComboBox *box, QList<T> choices, const T &current, TextOf textOf)
{
    // A value missing from the list goes to the end. A caller that wants it in order has to insert
    // it beforehand.
    if (!choices.contains(current))
        choices << current;
    box->clear();
    for (const T &choice : std::as_const(choices))
        box->addItem(textOf(choice), choice);
    // The box was emptied and filled in list order, so positions in the list and in the box agree.
    box->setCurrentIndex(int(choices.indexOf(current)));
    // A single choice leaves nothing to pick, so the box is disabled.
    box->setEnabled(choices.size() > 1);
}

// Typed text is neither added to the list nor completed to a listed entry, so it stays as the user
// wrote it. The box's current data may then belong to another entry, which is why sizeIn() and
// bitRateIn() go by the text.
void makeEditable(QComboBox *box)
{
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
}

/// An invalid size for a text that is none.
QSize sizeIn(const QComboBox *box)
{
    // Entries in words, such as the one that keeps the source's size, can only be resolved through
    // their data.
    if (const int listed = box->findText(box->currentText()); listed >= 0)
        return box->itemData(listed).toSize();
    // Both "1280x720" and "1280 * 720" give 1280 by 720, while "0x0" does not match because the
    // width may not start with 0.
    static const QRegularExpression pattern(R"(^\s*([1-9][0-9]{0,4})\s*[xX×*]\s*([0-9]{1,5})\s*$)");
    const auto match = pattern.match(box->currentText());
    return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
}

/// 0 for a text that is no bit rate. The unit may be left out.
int bitRateIn(const QComboBox *box)
{
    const QString text = box->currentText().trimmed();
    if (const int listed = box->findText(text); listed >= 0)
        return box->itemData(listed).toInt();
    static const QRegularExpression pattern("^([0-9]{1,6})\\s*(.*)$");
    const auto match = pattern.match(text);
    // Six digits at most keep the product within an int: 999999 gives 999,999,000. Without a match
    // the captured text is empty and the result is 0.
    const int bitRate = match.captured(1).toInt() * bitsPerKilobit;
    // Both "2500" and "2500 kbit/s" give 2,500,000, if the translation words the unit that way.
    // Any other unit gives 0 and is not converted.
    return match.captured(2).isEmpty() || text == ProfileFormat::bitRateText(bitRate) ? bitRate : 0;
}

} // namespace

ProfileSettingsForm::ProfileSettingsForm(QWidget *parent) : QWidget(parent), m_videoGroup(new QGroupBox(tr("Video")))
{
    auto *video = new QFormLayout(m_videoGroup);
    m_videoCodec = addRow(video, "cmbVideoCodec", tr("&Codec:"));
    m_size = addRow(video, "cmbSize", tr("Si&ze:"));
    m_frameRate = addRow(video, "cmbFrameRate", tr("&Frame Rate:"));
    m_videoBitRate = addRow(video, "cmbVideoBitRate", tr("&Bit Rate:"));
    m_aspect = addRow(video, "cmbAspect", tr("&Aspect:"));
    // Kept because showVideoChoices() changes the wording with the encoder's parameters.
    m_videoBitRateLabel = qobject_cast<QLabel *>(video->labelForField(m_videoBitRate));
    makeEditable(m_size);
    makeEditable(m_videoBitRate);

    auto *audioGroup = new QGroupBox(tr("Audio"));
    auto *audio = new QFormLayout(audioGroup);
    m_audioCodec = addRow(audio, "cmbAudioCodec", tr("C&odec:"));
    m_sampleRate = addRow(audio, "cmbSampleRate", tr("Sample &Rate:"));
    m_channels = addRow(audio, "cmbChannels", tr("C&hannels:"));
    m_audioBitRate = addRow(audio, "cmbAudioBitRate", tr("B&it Rate:"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(12);
    layout->addWidget(m_videoGroup);
    layout->addWidget(audioGroup);

    // The codecs and the channels decide which other values can be chosen, so these three boxes
    // have handlers that refill the form.
    connect(m_videoCodec, &QComboBox::currentIndexChanged, this, &ProfileSettingsForm::switchVideoCodec);
    connect(m_audioCodec, &QComboBox::currentIndexChanged, this, &ProfileSettingsForm::refitAudio);
    connect(m_channels, &QComboBox::currentIndexChanged, this, &ProfileSettingsForm::refitAudio);
    // The text signal covers typing as well as picking from the list.
    for (const QComboBox *box : {m_size, m_frameRate, m_videoBitRate, m_aspect, m_sampleRate, m_audioBitRate})
        connect(box, &QComboBox::currentTextChanged, this, &ProfileSettingsForm::readValues);
}

QComboBox *ProfileSettingsForm::addRow(QFormLayout *layout, const QString &name, const QString &label)
{
    constexpr int widthInCharacters = 16;
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->setMinimumContentsLength(widthInCharacters);
    // The width follows the fixed character count and not the entries, so refilling the boxes does
    // not shift the form.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->setVerticalSpacing(10);
    layout->addRow(label, box);
    // A form layout would set the label against the top of its field.
    layout->labelForField(box)->setMinimumHeight(box->sizeHint().height());
    return box;
}

// The opened copy stays untouched while the user edits, so that switchVideoCodec() can bring its
// values back.
void ProfileSettingsForm::setProfile(const ZvProfileItem &profile)
{
    m_opened.copyFrom(profile);
    m_edited.copyFrom(profile);
    showChoices();
}

QString ProfileSettingsForm::problem() const
{
    return m_edited.format() ? m_edited.format()->problemWith(m_edited.settings) : tr("Choose a profile.");
}

void ProfileSettingsForm::showChoices()
{
    const auto format = m_edited.format();
    const VideoCodec *video = format ? format->videoCodec(m_edited.settings.videoCodec) : nullptr;
    const AudioCodec *audio = format ? format->audioCodec(m_edited.settings.audioCodec) : nullptr;
    {
        // Clearing and filling make the boxes send change signals. Without the flag, the handlers
        // would write half-filled values into the edited profile. It falls back at the end of the
        // block, before the signal goes out.
        const QScopedValueRollback filling(m_filling, true);
        // Emptying the boxes first leaves those of a missing codec blank instead of showing the
        // previous profile's values.
        for (QComboBox *box : findChildren<QComboBox *>())
            box->clear();
        m_videoGroup->setEnabled(video != nullptr);
        if (video)
            showVideoChoices(*video);
        if (audio)
            showAudioChoices(*audio);
    }
    emit changed();
}

void ProfileSettingsForm::showVideoChoices(const VideoCodec &codec)
{
    const ZvProfileSettings &settings = m_edited.settings;
    const QString keepSource = tr("Keep the source's");

    QStringList encoders = settings.videoCodecChoices;
    // Encoders that the media bridge does not have are left out, but fill() puts the current one
    // back. The format must know each encoder that remains, since its name is read without a null
    // check.
    encoders.removeIf([](const QString &encoder) { return !MediaBridge::isCPVideoCodecExist(encoder); });
    fill(m_videoCodec, encoders, codec.encoder,
         [this](const QString &encoder) { return m_edited.format()->videoCodec(encoder)->name; });

    QList<QSize> sizes = codec.sizes.isEmpty() ? commonSizes : codec.sizes;
    sizes.removeIf([&](QSize size) { return !codec.takesSize(size); });
    fill(m_size, sizes, QSize(settings.width, settings.height),
         [&](QSize size) { return size == sourceSize ? keepSource : ProfileFormat::sizeText(size); });

    // A stored 23976 shows as 23.976 fps.
    fill(m_frameRate, codec.frameRates, settings.frameRate,
         [&](int rate) { return rate > 0 ? tr("%1 fps").arg(double(rate) / frameRateScale) : keepSource; });

    QList<int> bitRates = commonBitRates;
    // A codec with a fixed bit rate loses all the common rates, so the current value remains as
    // the single entry and the box is disabled.
    bitRates.removeIf([&](int rate) { return codec.hasFixedBitRate() || !codec.takesBitRate(rate); });
    // A rate of 2,500,000 goes between 2,000,000 and 3,000,000; left to fill(), it would end up
    // last.
    if (!bitRates.contains(settings.videoBitRate))
        bitRates.insert(std::ranges::lower_bound(bitRates, settings.videoBitRate), settings.videoBitRate);
    fill(m_videoBitRate, bitRates, settings.videoBitRate,
         [&](int rate) { return codec.hasFixedBitRate() ? tr("Set by the codec") : ProfileFormat::bitRateText(rate); });
    // With -crf the encoder aims at a quality, and the bit rate is labelled as an upper limit.
    const bool isCeiling = settings.extraParameters.contains("-crf");
    m_videoBitRateLabel->setText(isCeiling ? tr("Max. &Bit Rate:") : tr("&Bit Rate:"));

    fill(m_aspect, codec.aspects, QSize(settings.aspectNum, settings.aspectDen), [](QSize aspect) {
        return aspect == sourceSize ? tr("Automatic")
                                    : QStringLiteral("%1:%2").arg(aspect.width()).arg(aspect.height());
    });
}

void ProfileSettingsForm::showAudioChoices(const AudioCodec &codec)
{
    const ZvProfileSettings &settings = m_edited.settings;
    const QString keepSource = tr("Keep the source's");

    QStringList encoders;
    for (const AudioCodec &choice : m_edited.format()->audioCodecs)
        encoders << choice.encoder;
    fill(m_audioCodec, encoders, codec.encoder,
         [this](const QString &encoder) { return m_edited.format()->audioCodec(encoder)->name; });
    fill(m_sampleRate, codec.sampleRates, settings.sampleRate,
         [&](int rate) { return rate > 0 ? tr("%1 Hz").arg(rate) : keepSource; });
    fill(m_channels, codec.channels, settings.channels,
         [&](int channels) { return channels > 0 ? ProfileFormat::channelsText(channels) : keepSource; });
    // The rates depend on the channels. A lossless codec has none, so its estimate is the one
    // entry and reads as lossless.
    fill(m_audioBitRate, codec.bitRatesFor(settings.channels), settings.audioBitRate,
         [&](int rate) { return codec.bitRates.isEmpty() ? tr("Lossless") : ProfileFormat::bitRateText(rate); });
}

void ProfileSettingsForm::readValues()
{
    if (m_filling)
        return;
    ZvProfileSettings &settings = m_edited.settings;
    // The video boxes are empty for a sound profile, and reading them would overwrite the stored
    // values with invalid ones.
    if (!settings.audioOnly) {
        // Unfinished text such as "12" is stored as -1 by -1, which problem() then reports.
        // Nothing is fitted or refilled here, so the text stays as typed.
        const QSize size = sizeIn(m_size);
        const QSize aspect = m_aspect->currentData().toSize();
        settings.width = size.width();
        settings.height = size.height();
        settings.frameRate = m_frameRate->currentData().toInt();
        settings.videoBitRate = bitRateIn(m_videoBitRate);
        settings.aspectNum = aspect.width();
        settings.aspectDen = aspect.height();
    }
    settings.sampleRate = m_sampleRate->currentData().toInt();
    settings.audioBitRate = m_audioBitRate->currentData().toInt();
    emit changed();
}

void ProfileSettingsForm::switchVideoCodec()
{
    if (m_filling)
        return;
    const auto format = m_edited.format();
    // Has to be read before the new codec is set, as it concerns the old one.
    const bool hadFixedBitRate = format->videoCodec(m_edited.settings.videoCodec)->hasFixedBitRate();
    const QString encoder = m_videoCodec->currentData().toString();
    m_edited.setVideoCodec(encoder);

    // Back at the first codec, the profile's own tuning holds again.
    const bool isFirstCodec = encoder == m_opened.settings.videoCodec;
    if (isFirstCodec)
        m_edited.settings.extraParameters = m_opened.settings.extraParameters;
    // The old codec's rate was just an estimate, so it is replaced by the opened profile's rate or
    // the new codec's usual one. A rate from a codec that takes one is not replaced here.
    if (hadFixedBitRate)
        m_edited.settings.videoBitRate =
            isFirstCodec ? m_opened.settings.videoBitRate : format->videoCodec(encoder)->bitRate;
    showChoices();
}

void ProfileSettingsForm::refitAudio()
{
    if (m_filling)
        return;
    const auto format = m_edited.format();
    ZvProfileSettings &settings = m_edited.settings;
    // Must be asked before the codec is overwritten below.
    const bool wasLossless = format->audioCodec(settings.audioCodec)->bitRates.isEmpty();
    settings.audioCodec = m_audioCodec->currentData().toString();
    settings.channels = m_channels->currentData().toInt();
    // An estimate for lossless sound is no sensible wish for another codec, so the new codec's
    // usual rate is the starting point for the fitting.
    if (wasLossless)
        settings.audioBitRate = format->audioCodec(settings.audioCodec)->bitRate;
    // Brings the bit rate within the limits for the new channels: at 256000 per channel, a change
    // to mono lowers 384000 to 256000 if that rate is listed. The video values are fitted too, so
    // an unfinished size is replaced as well.
    settings = format->fitted(settings);
    showChoices();
}
