#pragma once

#include "model/zvcrophelper.h"
#include "model/zvvideomodelitem.h"
#include "model/zvwatermarkhelper.h"

#include <memory>

/// One source with its edit state: the input half of a media row, or a row of a merged item.
class ZvMediaInputItem : public ZvVideoModelItem
{
    Q_OBJECT

public:
    explicit ZvMediaInputItem(ZvVideoModel *model, QObject *parent = nullptr);

    /// False when the path does not fit the record.
    bool initFromMediaInfo(const QString &path, const AVFileMediaInfo *info, const QImage &thumbnail,
                           bool thumbnailValid);
    bool initWithExtraAudio(const QString &path, const AVFileMediaInfo *info, const QList<CIExtraAudio> &extraAudio,
                            const QImage &thumbnail, bool thumbnailValid);
    bool copyFrom(const ZvVideoModelItem *other);

    /// A file's plain path, or the whole path of any other source.
    QString sourcePath() const { return m_sourcePath; }
    bool isDVDSource() const;
    bool isBDSource() const;

    /// An output width or height of 0 stands for the source's size.
    void applyWatermark(const CIInput *source, const ZvWatermarkHelper *watermark, int outputWidth, int outputHeight);
    bool applyProfile3D(const QModelIndex &profile, const ZvProfileItem *profileItem = nullptr);
    void set3D(Mode3D mode, int depth, bool switchLeftRight);
    /// Fits the watermark's pixel rectangle to the frame of the profile or the output.
    void refitWatermark(const ZvProfileItem &profile);
    void refitWatermark(const COOutput &output);
    /// Whether the source can feed the ZvMediaOutputItem. Never shows a message.
    bool checkOutputUsablity(const QObject *outputItem, QString &error) const;

    ItemType itemType() const override { return Type_MediaInput; }
    QString name() const override;
    bool checkProfileUsablity(const ZvProfileItem *profile, bool adjustAudioTrack, bool showMessage,
                              QString &error) override;
    CIInput *input() const override { return &m_state->input; }
    ZvCropHelper *zvCropHelper() const override { return &m_state->crop; }
    ZvWatermarkHelper *zvWatermarkHelper() const override { return &m_state->watermark; }
    bool updateInputData(const CIInput *source, const ZvCropHelper *crop, const ZvWatermarkHelper *watermark) override;
    int inputList(CIInput *out, int max) const override;
    bool onPrevOutputItemChanged(ZvVideoModelItem *output, const ZvProfileItem *profile, bool adjustAudioTrack,
                                 bool quiet, QString &error) override;
    int getKeepOriginalFrameRateValue() const override { return input()->mediaInfo.frameRateThousandths(); }
    void saveSnapshotPicture(const QImage &image, bool asThumbnail) override;
    bool setAudioTrack(int track) override;
    bool setSubtitleTrack(int track) override;
    QVariant data(const QString &columnKey, int role) const override;
    bool setData(const QString &, const QVariant &, int) override { return false; }
    Qt::ItemFlags flags(const QString &) const override { return {}; }
    void getAudioInputsEx(QMap<int, CI_AudioInfo> **out) const override { *out = &m_state->audioStreams; }
    void getSubtitleEx(QMap<int, CI_Subtitle> **out) const override { *out = &m_state->subtitleStreams; }
    bool isContainDVDItem() const override { return isDVDSource(); }
    bool isContainBDItem() const override { return isBDSource(); }

private:
    struct State
    {
        CIInput input{};
        QMap<int, CI_AudioInfo> audioStreams;
        QMap<int, CI_Subtitle> subtitleStreams;
        ZvCropHelper crop;
        ZvWatermarkHelper watermark;
    };

    QSize frameOrSourceSize(int width, int height) const;

    QString m_sourcePath;
    const std::unique_ptr<State> m_state = std::make_unique<State>();
};

/// The seconds of the record that are converted: its trim length or, without one, its duration.
double convertedLength(const CIInput &input);
/// The MP4 flavour for PSP and PS3, which needs both picture and sound.
bool isPspFormat(const QString &extension, const QString &formatName);
