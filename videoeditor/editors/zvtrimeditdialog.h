#pragma once

#include "editors/previewlog.h"
#include "framework/wkdialogbase.h"
#include "mediabridge/ciinput.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QModelIndex>
#include <QPointer>

#include <memory>

class PreviewTransport;
class ZvTrimItem;
class ZvTrimMediaItem;
class ZvTrimPieceWidget;
class ZvVideoModel;
class ZvVideoModelItem;

namespace Ui {
class ZvTrimEditDialog;
}

/// The modal dialog in which an item is cut into segments, called pieces in the code. It only reads
/// the list: once it is accepted, the caller has it build a trim item and hands that to the model.
/// The item it is opened on must stay until then.
class ZvTrimEditDialog : public WkDialogBase
{
    Q_OBJECT

public:
    explicit ZvTrimEditDialog(QWidget *parent = nullptr);
    ~ZvTrimEditDialog() override;

    /// Takes an item with a source, a trim item, or a segment, which stands for its trim item.
    bool init(const QModelIndex &index);

    /// Whether there is a trim item to build. An untouched plain item makes one too, but is nothing
    /// to query the user about.
    bool isModified(bool query) const;
    /// *item must be null; the caller owns what is put there.
    bool createNewTrimItem(ZvVideoModelItem **item, bool &wasTrimItem, const QModelIndex &profile) const;

    /// The position of the current segment, or -1.
    int currentSelItemIndex() const;
    // One of the two is null.
    ZvVideoModelItem *editSrcItem() const;
    ZvVideoModelItem *editTrimItem() const;

    /// The volume in percent; the answer is whether the sound is on.
    bool previewVolume(int &volume) const;
    void setPreviewVolume(bool soundOn, int volume);

public slots:
    /// Cancel, Escape and the window's close button end here. Asks about changes; Yes accepts.
    void reject() override;
    void done(int result) override;

protected:
    QDialogButtonBox::StandardButton querySavingModification();

    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void connectPieceCommands();
    void loadTrimItem(int position);
    void loadPlainItem();
    void postDialogInit();
    ZvTrimMediaItem *createSegmentItem(const ZvTrimPieceWidget &piece, ZvTrimItem *trim,
                                       const QModelIndex &profile) const;
    int duration() const { return int(m_input.mediaInfo.duration); }
    bool hasVideo() const { return m_input.mediaInfo.hasVideo; }

    // zvtrimeditdialog_pieces.cpp
    bool canEditPieces() const;
    void onCurrentItemChanged(ZvTrimPieceWidget *pItem);
    void onBtnTrimStartClicked();
    void onBtnTrimEndClicked();
    void onBtnPieceNewClicked();
    void onBtnPieceSplitClicked();
    void onBtnPieceRemoveClicked();
    void onBtnPieceMoveUpClicked();
    void onBtnPieceMoveDownClicked();
    void onCurSelPieceWdgTrimStartChanged(int value);
    void onCurSelPieceWdgTrimEndChanged(int value);
    void onTrimSeekingBarTrimStartChanged(int value);
    void onTrimSeekingBarTrimEndChanged(int value);
    void createNewPieceImpl(int start);
    void showCurrentRange(int position);
    void updateBtnTrimStartEndState(int position);
    void updatePieceCtrlButtonState();
    void updateTrimRangeLabel();
    void updatePiecesInfo();

    // zvtrimeditdialog_preview.cpp
    void connectPreview();
    bool initZvPreview();
    void uninitZvPreview();
    int playPosition() const;
    void onBtnPlayTrimClicked();
    void postBtnPlayTrimClicked();
    void onPreviewStopped();
    void postPreviewStopped();
    void onProgressChanged(int nProgress);
    void updatePlayPosition(int position, int duration);
    void onGotOutputOriginal(const QImage &frame, double timestamp);
    void onSeekDone(void *cookie);
    bool isCachedImageUsable(double seconds) const;
    QImage standInThumbnail() const;
    bool retrieveThumbnailFromOtherPiece(ZvTrimPieceWidget *piece) const;
    void takeThumbnailAtPlayPosition(ZvTrimPieceWidget *piece);
    void seekForThumbnail(ZvTrimPieceWidget *piece);

    const std::unique_ptr<Ui::ZvTrimEditDialog> m_ui;
    const std::unique_ptr<PreviewTransport> m_transport;
    PreviewLog m_log;

    ZvVideoModel *m_model = nullptr;
    QPointer<ZvTrimItem> m_trimItem;
    QPointer<ZvVideoModelItem> m_srcItem;
    CIInput m_input{};

    QPointer<ZvTrimPieceWidget> m_current;
    bool m_playingSection = false;

    QPointer<ZvTrimPieceWidget> m_awaitingThumbnail;
    QImage m_cachedImage; ///< The last frame, at the size of a thumbnail.
    double m_cachedTime = -1;
};
