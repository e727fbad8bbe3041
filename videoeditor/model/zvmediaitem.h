/*
 * Declares the row that the list shows for one source, with the row interface answered by two
 * permanent parts. Calls about names, pictures, tracks and crop or watermark helpers go straight
 * to the input item from here. Calls about outputs, and those that touch both parts, are defined
 * in the source file, where the container's type is complete. A derived class calls initOutput to
 * give the first output its name and profile.
 */
#pragma once

#include "model/zvmediainputitem.h"

// Forward declarations suffice for the pointers below. A member that calls into the container, or
// returns it as a ZvVideoModelItem, cannot be defined inline here.
class ZvMediaOutputItem;
class ZvMediaOutputItemContainer;

/// A convertible row: one input and its outputs. It hands each question on to the side it concerns.
class ZvMediaItem : public ZvVideoModelItem
{
    Q_OBJECT

public:
    explicit ZvMediaItem(ZvVideoModel *model, QObject *parent = nullptr);

    // Hands out the row's own item; ownership stays with the row.
    ZvMediaInputItem *inputItem() const { return m_input; }
    ZvMediaOutputItemContainer *outputContainer() const { return m_outputs; }
    /// Appends an output without a profile.
    bool addOutput();

    void setListed(bool listed) override;
    int itemCount() const override;
    ZvVideoModelItem *item(int row) const override;
    int itemIndex(const ZvVideoModelItem *child) const override;
    // The sender is ignored, because the container is the only child that item() can return. Its
    // state becomes the row's state.
    void onItemCheckStateChanged(ZvVideoModelItem *, Qt::CheckState state) override { setCheckState(state); }
    ItemType itemType() const override { return Type_MediaItem; }
    void setCheckState(Qt::CheckState state) override;

    QString name() const override { return m_input->name(); }
    // Renames the input only; the names of the outputs are not touched by this call.
    void setName(const QString &name) override { m_input->setName(name); }
    bool isDecorationThumbnailValid() const override { return m_input->isDecorationThumbnailValid(); }
    QImage decorationThumbnail() const override { return m_input->decorationThumbnail(); }
    void setDecorationThumbnail(const QImage &image) override { m_input->setDecorationThumbnail(image); }
    QImage thumbnail() const override { return m_input->thumbnail(); }
    void setThumbnail(const QImage &image) override { m_input->setThumbnail(image); }
    // The record can be changed through this pointer even when the row is const.
    CIInput *input() const override { return m_input->input(); }
    ZvCropHelper *zvCropHelper() const override { return m_input->zvCropHelper(); }
    ZvWatermarkHelper *zvWatermarkHelper() const override { return m_input->zvWatermarkHelper(); }
    int inputList(CIInput *out, int max) const override { return m_input->inputList(out, max); }
    int getKeepOriginalFrameRateValue() const override { return m_input->getKeepOriginalFrameRateValue(); }
    bool setAudioTrack(int track) override { return m_input->setAudioTrack(track); }
    bool setSubtitleTrack(int track) override { return m_input->setSubtitleTrack(track); }
    void getAudioInputsEx(QMap<int, CI_AudioInfo> **out) const override { m_input->getAudioInputsEx(out); }
    void getSubtitleEx(QMap<int, CI_Subtitle> **out) const override { m_input->getSubtitleEx(out); }
    // The estimate rests on the input alone, so it does not grow with the number of outputs.
    double calcConvertTime() const override { return convertedLength(*input()); }
    void saveSnapshotPicture(const QImage &image, bool asThumbnail) override;
    bool checkProfileUsablity(const ZvProfileItem *profile, bool adjustAudioTrack, bool showMessage,
                              QString &error) override;
    bool onPrevOutputItemChanged(ZvVideoModelItem *output, const ZvProfileItem *profile, bool adjustAudioTrack,
                                 bool quiet, QString &error) override;
    bool updateInputData(const CIInput *source, const ZvCropHelper *crop, const ZvWatermarkHelper *watermark) override;
    void onApplyWatermark2All(const CIInput *source, const ZvWatermarkHelper *watermark) override;

    QModelIndex profileIndex() const override;
    bool setProfileIndex(const QModelIndex &profile, const ZvProfileItem *settings, bool skipInputCheck, bool quiet,
                         QString &error) override;
    int outputCount(bool checkedOnly) const override;
    // With checkedOnly off, n = 0 reaches the first output even if it is unchecked; callers test
    // the result for null.
    COOutput *output(int n, bool checkedOnly) const override;
    bool isConvertExecutable(QString &error) const override;
    bool prepareConvert(const QString &outputFolder, QWidget *parent) override;

    QVariant data(const QString &columnKey, int role) const override;
    bool setData(const QString &columnKey, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QString &columnKey) const override;

protected:
    /// Names the first output and gives it the profile, and the input the profile's 3D settings.
    void initOutput(const QModelIndex &profile, const QString &baseName);

private:
    // Owned as QObject children.
    ZvMediaInputItem *const m_input;
    // Both pointers are const and set in the constructor, so the row keeps the same pair for life
    // and uses them without null tests.
    ZvMediaOutputItemContainer *const m_outputs;
};
