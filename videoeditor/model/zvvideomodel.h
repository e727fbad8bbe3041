#pragma once

#include "model/zvthumbnailsource.h"
#include "model/zvvideomodelitem.h"

#include <QAbstractItemModel>
#include <QPointer>

#include <memory>
#include <optional>

class OutputNameIndex;
class QFFDVDInfoWrapper;
class SourceFileSet;
class ZvAddFileProcessingDlg;
class ZvBDItem;
class ZvCUEItem;
class ZvDVDItem;
class ZvFileInputFilter;
class ZvLoadFilesThread;
class ZvProfileModel;
class ZvVideoItem;
class ZvVideoModelItemContainer;

/// The media list: a tree of ZvVideoModelItem, which it owns, below a root that is never shown.
/// It belongs to the GUI thread. While a modal dialog keeps it from changing, a loader thread may
/// read the profile model, the input filter and the default thumbnails through it.
class ZvVideoModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum BDLoadMode { BDLoadMode_None = -1, BDLoadMode_Files = 0, BDLoadMode_Playlists = 1 };

    explicit ZvVideoModel(QObject *parent = nullptr);
    ~ZvVideoModel() override;

    // None of the three is owned.
    void setProfileModel(ZvProfileModel *profileModel);
    ZvProfileModel *profileModel() const { return m_profileModel; }
    void setFileInputFilter(ZvFileInputFilter *filter) { m_inputFilter = filter; }
    ZvFileInputFilter *fileInputFilter() const { return m_inputFilter; }
    void setZvVideoView(ZvThumbnailSource *view) { m_view = view; }
    ZvThumbnailSource *view() const { return m_view; }
    /// Null when the index names no profile.
    ZvProfileItem *profileByIndex(const QModelIndex &profile) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    using QObject::parent;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    /// The keys are static strings, and a null pointer ends the array.
    void setShownColumns(const char *const keys[]);
    const char *columnKey(int column) const { return m_columns.value(column); }
    int keyColumn(const char *key) const;
    QString headerName(int column) const;

    ZvVideoModelItem *itemByModelIndex(const QModelIndex &index) const;
    QModelIndex itemIndex(const ZvVideoModelItem *item, int column = 0) const;
    /// Whether the item is a row. It may have been deleted; the whole tree is searched for it.
    bool isItemValid(const ZvVideoModelItem *item) const;
    bool isIndexValid(const QModelIndex &index) const { return isItemValid(itemByModelIndex(index)); }
    bool isItemVirtualRootItem(const QModelIndex &index) const { return !index.isValid(); }
    bool isItemFirstLevelItem(const QModelIndex &index) const;
    bool isItemSecondLevelItem(const QModelIndex &index) const;
    bool isItemFirstChild(const QModelIndex &index) const;
    bool isItemLastChild(const QModelIndex &index) const;
    bool notifyModelIndexChanged(const QModelIndex &index);
    bool notifyIndexEditDataChanged(const QModelIndex &index);

    // Default thumbnails; null without a view.
    using Thumb = ZvThumbnailSource::Kind;
    using ThumbSize = ZvThumbnailSource::Size;
    QImage defaultThumbnail(Thumb kind, ThumbSize size = ThumbSize::Large) const;
    /// Gives the item both pictures of that kind.
    void giveDefaultThumbnails(ZvVideoModelItem *item, Thumb kind) const;
    QImage imgThumbVideoImage() const { return defaultThumbnail(Thumb::Video); }
    QImage imgThumbVideoImageSmall() const { return defaultThumbnail(Thumb::Video, ThumbSize::Small); }
    QImage imgThumbAudioImage() const { return defaultThumbnail(Thumb::Audio); }
    QImage imgThumbAudioImageSmall() const { return defaultThumbnail(Thumb::Audio, ThumbSize::Small); }
    QImage imgThumbMergeImage() const { return defaultThumbnail(Thumb::Merge); }
    QImage imgThumbMergeImageSmall() const { return defaultThumbnail(Thumb::Merge, ThumbSize::Small); }
    QImage imgThumbTrimImage() const { return defaultThumbnail(Thumb::Trim); }
    QImage imgThumbTrimImageSmall() const { return defaultThumbnail(Thumb::Trim, ThumbSize::Small); }
    QImage imgThumbTrimMergeImage() const { return defaultThumbnail(Thumb::TrimMerge); }
    QImage imgThumbTrimMergeImageSmall() const { return defaultThumbnail(Thumb::TrimMerge, ThumbSize::Small); }
    QImage imgThumbDVDImage() const { return defaultThumbnail(Thumb::DVD); }
    QImage imgThumbDVDImageSmall() const { return defaultThumbnail(Thumb::DVD, ThumbSize::Small); }
    QImage imgThumbBDImage() const { return defaultThumbnail(Thumb::BD); }
    QImage imgThumbBDImageSmall() const { return defaultThumbnail(Thumb::BD, ThumbSize::Small); }
    QImage imgThumbCueImage() const { return defaultThumbnail(Thumb::Cue); }
    QImage imgThumbCueImageSmall() const { return defaultThumbnail(Thumb::Cue, ThumbSize::Small); }
    QImage imgThumbChapterImage() const { return defaultThumbnail(Thumb::Chapter); }
    QImage imgThumbChapterImageSmall() const { return defaultThumbnail(Thumb::Chapter, ThumbSize::Small); }

    // Adding files. A request returns at once and waits its turn; folders are walked to any depth.
    bool appendFile(const QString &path, bool audioRequired, const QModelIndex &profile, QWidget *parent);
    bool appendFiles(const QStringList &paths, bool audioRequired, const QModelIndex &profile, QWidget *parent);
    bool loadFolder(const QString &folder, bool audioRequired, const QModelIndex &profile, QWidget *parent);
    /// Each file gets one row for each profile.
    bool appendFilesWithProfiles(const QStringList &paths, bool audioRequired, const QList<QModelIndex> &profiles,
                                 bool outputNameWithProfileName, bool reserved, QWidget *parent, bool singleFile);
    /// The option of the add that is running.
    bool outputNameWithProfileName() const { return m_add.request.nameWithProfile; }
    /// Whether a load is running or an add request is waiting.
    bool isLoading() const { return m_loading || !m_addRequests.isEmpty(); }
    /// The first row below the parent that reads the file, by whatever path.
    ZvVideoModelItem *itemByItemPath(const ZvVideoModelItem *parent, const QString &path) const;
    bool isAddedItemByItemPath(const QString &path) const;

    // Discs. A load returns when it is over. The list holds one DVD and one Blu-ray at most.
    bool appendDVD(const QString &drive, bool reserved, const QModelIndex &profile, QWidget *parent,
                   bool showModeDialog, int mode);
    bool appendDVDFolder(const QString &folder, bool reserved, const QModelIndex &profile, QWidget *parent,
                         bool showModeDialog, int mode);
    bool appendDVDIfos(const QStringList &ifoPaths, bool reserved, const QModelIndex &profile, QWidget *parent,
                       bool showModeDialog, int mode);
    ZvVideoModelItem *getDVDItem() const;
    /// True also for a merged or trim item with a source on the disc.
    bool hasDVDItem() const;
    bool removeDVDItem(ZvVideoModelItem *&nextFocus);

    bool appendBD(const QString &path, bool reserved, const QModelIndex &profile, QWidget *parent, int loadMode,
                  bool replace);
    bool changeLoadBDMode(int loadMode);
    int loadBDMode() const { return m_bd.mode; }
    void clearBDModel(ZvVideoModelItem *&nextFocus);
    ZvVideoModelItem *getBDItem() const;
    bool hasBDItem() const;
    bool removeBDItem(ZvVideoModelItem *&nextFocus);

    // List commands.
    /// Deletes the items and names the row to make current, or null.
    bool removeIndexes(const QList<QModelIndex> &indexes, ZvVideoModelItem *&nextFocus);
    bool removeIndex(const QModelIndex &index, ZvVideoModelItem *&nextFocus);
    bool removeAll();
    // The new row, or -1.
    int moveTop(const QModelIndex &index);
    int moveUp(const QModelIndex &index);
    int moveDown(const QModelIndex &index);
    int moveBottom(const QModelIndex &index);
    void checkAll();
    void uncheckAll();
    void checkIndex(const QModelIndex &index);
    void uncheckIndex(const QModelIndex &index);
    bool isVirtualRootChecked() const;
    bool isVirtualRootUnchecked() const;
    bool isAllFirstLevelItemStatus(Qt::CheckState state) const;
    bool appendMergedItem(const QList<QModelIndex> &indexes);
    /// Both own the new item when they answer true.
    bool appendTrimItem(ZvVideoModelItem *item);
    bool editTrimItem(ZvVideoModelItem *oldItem, ZvVideoModelItem *newItem);
    bool addItemOutput(const QModelIndex &index);

    // Names: the wish itself, or the first free one of "wish(1)", "wish(2)" and so on.
    QString buildUsableMergeItemName() const;
    QString buildUsableTrimItemName(const QString &base, QString &stem) const;
    QString buildUsableOutputBaseName(const ZvVideoModelItem *item, const QString &base,
                                      const QString &extension) const;
    /// The file names of the listed outputs, which enter themselves.
    OutputNameIndex &outputNames() const { return *m_outputNames; }

    // Preparing a run.
    bool canPerformConvert() const;
    /// Lists the items that cannot be converted in a dialog.
    bool isAllItemsConvertable(QWidget *parent) const;
    bool isAllPlugInsCheckOK(QWidget *parent) const;
    /// Appends one entry for each row with checked outputs, and fixes the targets of those outputs.
    bool createConvertItemList(QList<QModelIndex> &list, double &totalSeconds, QWidget *parent,
                               const QString &outputFolder);
    /// Whether the user has answered the overwrite question for all files of this run, and how.
    bool useGlobalOutputConflictMethod(bool &overwrite) const;
    void setGlobalOutputConflictMethod(bool remembered, bool overwrite);

    // Edits for all rows.
    void applyProfile2All(const QModelIndex &profile, ZvVideoModelItem *item, QWidget *parent);
    void applyEffect2All(const CIInput *input, bool applyVolume);
    void applyWatermark2All(const CIInput *input, const ZvWatermarkHelper *watermark);

    // What can be done to a row.
    bool getProfileRelatedInputOutput(const ZvVideoModelItem *item, CIInput *&input, COOutput *&output) const;
    bool isVideoEditCanPerformed(const ZvVideoModelItem *item) const;
    bool isAudioEditCanPerformed(const ZvVideoModelItem *item) const;
    bool is3DEditCanPerformed(const ZvVideoModelItem *item) const;
    bool isTrimCanPerformed(const QModelIndex &index) const;
    bool isMoveCanPerformed(const QModelIndex &index) const;
    bool isRemoveCanPerformed(const QList<QModelIndex> &indexes) const;
    bool isMergeCanPerformed(const QList<QModelIndex> &indexes) const;
    bool isDisableAudioCanPerformed(const QModelIndex &profile) const;
    bool isOutputItem(const QModelIndex &index, bool &hasVideo, bool &is3D) const;

signals:
    /// Ends an add that inserted at least one row.
    void filesAppended();
    void editDataChanged(const QModelIndex &index);

public slots:
    /// A change of the whole list's check state comes as dataChanged() with two invalid indexes.
    void itemDataChanged(ZvVideoModelItem *pItem, const char *szKey);
    void itemDataChanged(ZvVideoModelItem *pItem, int column);
    void itemChanged(ZvVideoModelItem *pItem);
    void itemProfileDelete(const QModelIndex &idxItemProfile);

private:
    friend class ZvVideoModelItem;

    struct AddRequest
    {
        QStringList paths;
        bool audioRequired = false;
        QList<QModelIndex> profiles;
        bool nameWithProfile = false;
        QPointer<QWidget> parent;
        bool singleFile = false;
    };

    struct RunningAdd
    {
        AddRequest request;
        ZvAddFileProcessingDlg *dialog = nullptr;
        ZvLoadFilesThread *loader = nullptr;
        QList<ZvVideoModelItem *> pendingItems;
        int added = 0;
        QStringList failedNames;
        QStringList failureReasons;
    };

    /// The loaded Blu-ray. One of its two views is in the list, the other is kept here.
    struct BluRay
    {
        QString path;
        int mode = BDLoadMode_None;
        QModelIndex profile;
        QPointer<QWidget> parent;
        std::unique_ptr<ZvVideoModelItem> hidden;
    };

    ZvVideoModelItem *itemOrRoot(const QModelIndex &index) const;
    ZvVideoModelItemContainer *parentContainer(const QModelIndex &index) const;
    ZvVideoModelItem *firstTopLevelItem(ZvVideoModelItem::ItemType type) const;
    QList<ZvVideoModelItem *> itemsOf(const QList<QModelIndex> &indexes) const;

    void beginLoad();
    void endLoad();
    void appendFilesImpl();
    void runAdd();
    std::optional<int> countRequestedFiles();
    void showAddFailures();
    void onLoadSingleFileStarted(const QString &strFilePath);
    void onGotSingleFileInfo(const QString &strFilePath, bool bLoadResult, const QString &strError,
                             ZvVideoItem *pZvVideoItem);
    void onLoadedCUEFile(ZvCUEItem *pCUEItem, const QString &strFilePath);
    void onLoadFileThreadFinished();
    void onUserCancelAddFileProcess();
    void keepAddedItem(ZvVideoModelItem *item);
    void showAddProgress(const QString &result);

    bool loadDVD(const QString &root, const QStringList &ifoPaths, const QModelIndex &profile, QWidget *parent);
    void onLoadDVDFinished(ZvDVDItem *pZvDVDItem, const QString &strDVDPath);
    void onLoadBDFinished(int loadMode, ZvBDItem *pZvBDItem, const QString &strBDPath);
    void showBDView(int loadMode, std::unique_ptr<ZvVideoModelItem> root);
    void removeDiscRows(bool (ZvVideoModelItem::*containsDisc)() const, ZvVideoModelItem *&nextFocus);
    void releaseUnusedDiscs();

    const std::unique_ptr<OutputNameIndex> m_outputNames;
    const std::unique_ptr<ZvVideoModelItemContainer> m_root;
    QList<const char *> m_columns;
    ZvProfileModel *m_profileModel = nullptr;
    ZvFileInputFilter *m_inputFilter = nullptr;
    ZvThumbnailSource *m_view = nullptr;
    QList<QImage> m_loaderThumbnails;

    bool m_conflictAnswerRemembered = false;
    bool m_overwriteAll = false;
    const SourceFileSet *m_runSources = nullptr; ///< While a run list is built.

    bool m_loading = false;
    QList<AddRequest> m_addRequests;
    RunningAdd m_add;

    std::unique_ptr<QFFDVDInfoWrapper> m_dvdReader;
    int m_dvdLoadingMode = 0;
    BluRay m_bd;
};
