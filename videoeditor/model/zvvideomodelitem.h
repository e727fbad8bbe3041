#pragma once

#include "mediabridge/ciinput.h"
#include "mediabridge/cooutput.h"

#include <QImage>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QVariant>

class QWidget;
class ZvProfileItem;
class ZvVideoModel;
struct ZvCropHelper;
struct ZvWatermarkHelper;

/// A node of the media list. It belongs to its parent item; the QObject parent only frees an item
/// that never entered a tree, and carries a tree from one thread to another.
///
/// A loader thread may build items. Until they enter the list they neither notify the model nor
/// look at other rows; from then on they belong to the GUI thread.
/// Records and helpers are handed out to be edited in place, and live as long as their item.
class ZvVideoModelItem : public QObject
{
    Q_OBJECT

public:
    enum ItemType {
        Type_ModelItem = 1,
        Type_MediaInput = 2,
        Type_MediaItem = 3,
        Type_DVDChapter = 4,
        Type_DVDTitle = 5,
        Type_VideoItem = 6,
        Type_MediaOutput = 7,
        Type_ModelItemContainer = 8,
        Type_DVDChapterItemContainer = 9,
        Type_DVDItem = 10,
        Type_MediaOutputItemContainer = 11,
        Type_MergedItem = 12,
        Type_BDItem = 13,
        Type_BDMediaItem = 14,
        Type_CUEItem = 15,
        Type_CUEMediaItem = 16,
        Type_TrimItem = 17,
        Type_TrimMediaItem = 18,
    };
    Q_ENUM(ItemType)

    enum ProcessState { State_Undef = 0, State_Prepare, State_Process, State_Paused, State_Finish, State_Error };
    Q_ENUM(ProcessState)

    enum PlayState { PlayState_Stopped = 0, PlayState_Playing, PlayState_Paused };
    Q_ENUM(PlayState)

    /// In the "Duration" cell: the seconds to convert, as a double.
    static constexpr int LengthRole = Qt::UserRole;

    // The column keys, which are also the English headers. Compare them as text.
    static constexpr const char *zvvideo_column_index = "Index";
    static constexpr const char *zvvideo_column_name = "File Name";
    static constexpr const char *zvvideo_column_resolution = "Resolution";
    static constexpr const char *zvvideo_column_duration = "Original Length";
    static constexpr const char *zvvideo_column_trimmed_length = "Duration";
    static constexpr const char *zvvideo_column_profile = "Profile";
    static constexpr const char *zvvideo_column_status = "Status";
    static constexpr const char *zvvideo_column_output = "Output Name";
    static constexpr const char *zvvideo_column_estimated_size = "Estimated Size";
    static constexpr const char *zvvideo_column_filepath = "File Path";
    static constexpr const char *zvvideo_column_operation = "Operation";
    static constexpr const char *zvvideo_column_3dflags = "Type";

    static constexpr const char *zvvideo_columnname_context = "ZvVideo_ColumnName_String";
    static constexpr const char *zvvideo_columntooltip_context = "ZvVideo_ColumnToolTip_String";
    /// The keys, marked for translation in those contexts and ended by a null pointer.
    static const char *const zvvideo_columnname_translate[];
    static const char *const zvvideo_columntooltip_translate[];

    explicit ZvVideoModelItem(ZvVideoModel *model, QObject *parent = nullptr);

    ZvVideoModel *model() const { return m_model; }
    void setModel(ZvVideoModel *model) { m_model = model; }
    ZvVideoModelItem *parentItem() const { return m_parentItem; }
    void setParentItem(ZvVideoModelItem *item) { m_parentItem = item; }
    bool isDisableAudioCanPerformed(const QModelIndex &profile) const;

    /// Whether the item is part of the model's tree, as a row or inside one.
    bool isListed() const { return m_listed; }
    /// Whether a view shows the item; the input and a single output of a row are no rows themselves.
    bool isRow() const;
    /// For the item's owner: tells it, and all that it owns, that it enters or leaves the list.
    virtual void setListed(bool listed) { m_listed = listed; }

    // Child rows. None of these notifies the model.
    virtual int itemCount() const { return 0; }
    virtual ZvVideoModelItem *item(int /*row*/) const { return nullptr; }
    virtual int itemIndex(const ZvVideoModelItem * /*child*/) const { return -1; }
    virtual void setItemIndex(ZvVideoModelItem * /*child*/, int /*row*/) {}
    virtual void onItemCheckStateChanged(ZvVideoModelItem * /*child*/, Qt::CheckState) {}
    virtual void appendItem(const QList<ZvVideoModelItem *> &) {}
    virtual void appendItem(ZvVideoModelItem *) {}
    virtual void insertItem(int /*row*/, const QList<ZvVideoModelItem *> &) {}
    virtual void insertItem(int /*row*/, ZvVideoModelItem *) {}
    virtual void removeItem(ZvVideoModelItem *) {}
    virtual void removeItem(int /*row*/) {}
    virtual void removeAll(bool /*deleteItems*/) {}

    virtual ItemType itemType() const { return Type_ModelItem; }
    /// The row in the parent item, or -1.
    virtual int index() const;
    virtual void setIndex(int row);
    virtual Qt::CheckState checkState() const { return m_checkState; }
    virtual void setCheckState(Qt::CheckState state);
    virtual QString name() const { return m_name; }
    virtual void setName(const QString &name) { m_name = name; }

    virtual bool isDecorationThumbnailValid() const { return !m_decorationThumbnail.isNull(); }
    /// The small picture; the large one scaled down when none was set.
    virtual QImage decorationThumbnail() const;
    virtual void setDecorationThumbnail(const QImage &image);
    virtual void setDecorationThumbnailByFile(const QString &path) { setDecorationThumbnail(QImage(path)); }
    virtual QImage thumbnail() const { return m_thumbnail; }
    virtual void setThumbnail(const QImage &image) { m_thumbnail = image; }
    virtual void setThumbnailByFile(const QString &path) { setThumbnail(QImage(path)); }

    virtual QModelIndex profileIndex() const { return {}; }
    virtual bool checkProfileUsablity(const ZvProfileItem *profile, bool adjustAudioTrack, bool showMessage,
                                      QString &error);
    /// The settings, when given, stand in for the stored values of the profile.
    virtual bool setProfileIndex(const QModelIndex &profile, const ZvProfileItem *settings, bool skipInputCheck,
                                 bool quiet, QString &error);

    virtual CIInput *input() const { return nullptr; }
    virtual ZvCropHelper *zvCropHelper() const { return nullptr; }
    virtual ZvWatermarkHelper *zvWatermarkHelper() const { return nullptr; }
    /// Takes over the parts that the edit-kind mask of the given record selects.
    virtual bool updateInputData(const CIInput *source, const ZvCropHelper *crop, const ZvWatermarkHelper *watermark);
    virtual void onApplyWatermark2All(const CIInput * /*source*/, const ZvWatermarkHelper *) {}
    /// The number of input records. They are copied to out when all of them fit.
    virtual int inputList(CIInput * /*out*/, int /*max*/) const { return 0; }
    virtual int outputCount(bool /*checkedOnly*/) const { return 0; }
    virtual COOutput *output(int /*n*/, bool /*checkedOnly*/) const { return nullptr; }
    /// Asked before one of the item's outputs takes the profile.
    virtual bool onPrevOutputItemChanged(ZvVideoModelItem *output, const ZvProfileItem *profile, bool adjustAudioTrack,
                                         bool quiet, QString &error);
    /// The source's frame rate in thousandths.
    virtual int getKeepOriginalFrameRateValue() const { return 0; }
    virtual void saveSnapshotPicture(const QImage &, bool /*asThumbnail*/) {}

    // Items keep no conversion state.
    virtual ProcessState processState() const { return State_Undef; }
    virtual void setProcessState(ProcessState) {}
    virtual int processPercentage() const { return -1; }
    virtual void setProcessPercentage(int) {}

    virtual PlayState playState() const { return m_playState; }
    virtual void setPlayState(PlayState state);
    virtual bool setAudioTrack(int) { return true; }
    virtual bool setSubtitleTrack(int) { return true; }

    virtual QVariant data(const QString &columnKey, int role) const = 0;
    virtual bool setData(const QString &columnKey, const QVariant &value, int role) = 0;
    virtual Qt::ItemFlags flags(const QString &columnKey) const = 0;

    /// The streams that a disc declares, by stream id.
    virtual void getAudioInputsEx(QMap<int, CI_AudioInfo> **out) const { *out = nullptr; }
    virtual void getSubtitleEx(QMap<int, CI_Subtitle> **out) const { *out = nullptr; }
    virtual bool isContainDVDItem() const { return false; }
    virtual bool isContainBDItem() const { return false; }

    /// True unless a listed output in or below this item, other than the asker's, writes the file name.
    bool checkOutputFileNameUsablity(const ZvVideoModelItem *asker, const QString &fileName) const;
    virtual bool isConvertExecutable(QString & /*error*/) const { return true; }
    /// Fixes the target path of the item's only output, asking about a file that exists.
    virtual bool prepareConvert(const QString & /*outputFolder*/, QWidget * /*parent*/) { return true; }
    /// The seconds of media that each output gets.
    virtual double calcConvertTime() const { return 0; }

    /// Whether the item has an input record with a picture.
    bool hasVideoInput() const { return input() && input()->mediaInfo.hasVideo; }

protected:
    void modelBeginInsertRows(ZvVideoModelItem *parent, int first, int last);
    void modelEndInsertRows();
    void modelBeginRemoveRows(ZvVideoModelItem *parent, int first, int last);
    void modelEndRemoveRows();
    void notifyCellChanged(const char *columnKey);
    /// The cells that a new profile changes.
    void notifyProfileChanged();

    /// A cell that shows a text: display, tool tip and alignment.
    static QVariant textCell(const QString &text, int role);
    /// A text cell that shows a length, and answers LengthRole.
    static QVariant lengthCell(double seconds, int role);
    static QVariant resolutionCell(int width, int height, int role);
    /// The "File Name" cell of a row with a picture and a check box.
    QVariant nameCell(int role) const;
    /// Takes a new check state for the "File Name" cell; false for any other edit.
    bool setCheckCell(const QString &columnKey, const QVariant &value, int role);

private:
    friend class ZvVideoModelItemContainer;

    ZvVideoModel *m_model;
    ZvVideoModelItem *m_parentItem = nullptr;
    Qt::CheckState m_checkState = Qt::Checked;
    QString m_name;
    QImage m_thumbnail;
    QImage m_decorationThumbnail;
    PlayState m_playState = PlayState_Stopped;
    bool m_listed = false;
    int m_lastKnownRow = -1; ///< Saves its container the search.
};
