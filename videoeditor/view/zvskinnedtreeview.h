/*
 * Holds the look of the list as Qt properties, so that a style sheet can set it while the widget
 * is being polished. A setter passes its text to a SkinPictures, a SkinThumbnail or a card's
 * border, which parses it at once; painting code then takes the finished pixmaps, images, colours
 * and offsets. The setters here only store and do not ask for a repaint. Thumbnails can also be
 * had by kind and size through defaultThumbnail(), which has the widget polished first. Pictures
 * that have no getter of their own are protected members, within reach of a derived class that
 * paints.
 */
#pragma once

#include "model/zvthumbnailsource.h"
#include "view/skinpictures.h"

#include <QTreeView>

/// Everything that the skin's style sheet sets on the list: pictures, colours and offsets.
/// Several pictures are paths joined by "*"; a border is "top,right,bottom,left".
class ZvSkinnedTreeView : public QTreeView, public ZvThumbnailSource
{
    Q_OBJECT
    Q_PROPERTY(QString viewBgImage READ viewBgImage WRITE setViewBgImage)
    Q_PROPERTY(QString viewBgBrush READ viewBgBrush WRITE setViewBgBrush)
    Q_PROPERTY(QString itemBgImage READ itemBgImage WRITE setItemBgImage)
    Q_PROPERTY(QString itemBgImageBorder READ itemBgImageBorder WRITE setItemBgImageBorder)
    Q_PROPERTY(QString openItemBgTopImage READ openItemBgTopImage WRITE setOpenItemBgTopImage)
    Q_PROPERTY(QString openItemBgTopImageBorder READ openItemBgTopImageBorder WRITE setOpenItemBgTopImageBorder)
    Q_PROPERTY(QString openItemBgBottomImage READ openItemBgBottomImage WRITE setOpenItemBgBottomImage)
    Q_PROPERTY(
        QString openItemBgBottomImageBorder READ openItemBgBottomImageBorder WRITE setOpenItemBgBottomImageBorder)
    Q_PROPERTY(QString subItemBgImage READ subItemBgImage WRITE setSubItemBgImage)
    Q_PROPERTY(QString subItemBgImageBorder READ subItemBgImageBorder WRITE setSubItemBgImageBorder)
    Q_PROPERTY(QString firstSubItemBgImage READ firstSubItemBgImage WRITE setFirstSubItemBgImage)
    Q_PROPERTY(QString firstSubItemBgImageBorder READ firstSubItemBgImageBorder WRITE setFirstSubItemBgImageBorder)
    Q_PROPERTY(QString itemBranchOpenImage READ itemBranchOpenImage WRITE setItemBranchOpenImage)
    Q_PROPERTY(QString itemBranchCloseImage READ itemBranchCloseImage WRITE setItemBranchCloseImage)
    Q_PROPERTY(QColor itemFontColor READ itemFontColor WRITE setItemFontColor)
    Q_PROPERTY(QColor itemFontColorH READ itemFontColorH WRITE setItemFontColorH)
    Q_PROPERTY(QColor itemFontColorS READ itemFontColorS WRITE setItemFontColorS)
    Q_PROPERTY(QColor itemFontColorI READ itemFontColorI WRITE setItemFontColorI)
    Q_PROPERTY(QString itemSeperatorLine READ itemSeperatorLine WRITE setItemSeperatorLine)
    Q_PROPERTY(int itemOffsetY READ itemOffsetY WRITE setItemOffsetY)
    Q_PROPERTY(int subItemOffsetY READ subItemOffsetY WRITE setSubItemOffsetY)
    Q_PROPERTY(int itemSeperatorMargin READ itemSeperatorMargin WRITE setItemSeperatorMargin)
    Q_PROPERTY(int subItemSeperatorMargin READ subItemSeperatorMargin WRITE setSubItemSeperatorMargin)
    Q_PROPERTY(QString thumbVideoImage READ thumbVideoImage WRITE setThumbVideoImage)
    Q_PROPERTY(QString thumbAudioImage READ thumbAudioImage WRITE setThumbAudioImage)
    Q_PROPERTY(QString thumbMergeImage READ thumbMergeImage WRITE setThumbMergeImage)
    Q_PROPERTY(QString thumbTrimImage READ thumbTrimImage WRITE setThumbTrimImage)
    Q_PROPERTY(QString thumbTrimMergeImage READ thumbTrimMergeImage WRITE setThumbTrimMergeImage)
    Q_PROPERTY(QString thumbDVDImage READ thumbDVDImage WRITE setThumbDVDImage)
    Q_PROPERTY(QString thumbBDImage READ thumbBDImage WRITE setThumbBDImage)
    Q_PROPERTY(QString thumbCueImage READ thumbCueImage WRITE setThumbCueImage)
    Q_PROPERTY(QString thumbChapterImage READ thumbChapterImage WRITE setThumbChapterImage)
    Q_PROPERTY(QString thumbVideoImageSmall READ thumbVideoImageSmall WRITE setThumbVideoImageSmall)
    Q_PROPERTY(QString thumbAudioImageSmall READ thumbAudioImageSmall WRITE setThumbAudioImageSmall)
    Q_PROPERTY(QString thumbMergeImageSmall READ thumbMergeImageSmall WRITE setThumbMergeImageSmall)
    Q_PROPERTY(QString thumbTrimImageSmall READ thumbTrimImageSmall WRITE setThumbTrimImageSmall)
    Q_PROPERTY(QString thumbTrimMergeImageSmall READ thumbTrimMergeImageSmall WRITE setThumbTrimMergeImageSmall)
    Q_PROPERTY(QString thumbDVDImageSmall READ thumbDVDImageSmall WRITE setThumbDVDImageSmall)
    Q_PROPERTY(QString thumbBDImageSmall READ thumbBDImageSmall WRITE setThumbBDImageSmall)
    Q_PROPERTY(QString thumbCueImageSmall READ thumbCueImageSmall WRITE setThumbCueImageSmall)
    Q_PROPERTY(QString thumbChapterImageSmall READ thumbChapterImageSmall WRITE setThumbChapterImageSmall)
    Q_PROPERTY(QString thumbOutput2DImage READ thumbOutput2DImage WRITE setThumbOutput2DImage)
    Q_PROPERTY(QString thumbOutput2DImageSmall READ thumbOutput2DImageSmall WRITE setThumbOutput2DImageSmall)
    Q_PROPERTY(QString thumbOutput3DImage READ thumbOutput3DImage WRITE setThumbOutput3DImage)
    Q_PROPERTY(QString thumbOutput3DImageSmall READ thumbOutput3DImageSmall WRITE setThumbOutput3DImageSmall)
    Q_PROPERTY(QString thumbOutputAudioImage READ thumbOutputAudioImage WRITE setThumbOutputAudioImage)
    Q_PROPERTY(QString thumbOutputAudioImageSmall READ thumbOutputAudioImageSmall WRITE setThumbOutputAudioImageSmall)
    Q_PROPERTY(QString listItemPlayImage READ listItemPlayImage WRITE setListItemPlayImage)
    Q_PROPERTY(QString reportItemPlayImage READ reportItemPlayImage WRITE setReportItemPlayImage)
    Q_PROPERTY(QString listItemPauseImage READ listItemPauseImage WRITE setListItemPauseImage)
    Q_PROPERTY(QString reportItemPauseImage READ reportItemPauseImage WRITE setReportItemPauseImage)
    Q_PROPERTY(QString itemProfileSettingImage READ itemProfileSettingImage WRITE setItemProfileSettingImage)
    Q_PROPERTY(QString itemDeleteImage READ itemDeleteImage WRITE setItemDeleteImage)
    Q_PROPERTY(QString itemMoveUpImage READ itemMoveUpImage WRITE setItemMoveUpImage)
    Q_PROPERTY(QString itemMoveDownImage READ itemMoveDownImage WRITE setItemMoveDownImage)
    Q_PROPERTY(QString itemCheckboxImage READ itemCheckboxImage WRITE setItemCheckboxImage)
    Q_PROPERTY(QColor reportItemFontColor READ reportItemFontColor WRITE setReportItemFontColor)
    Q_PROPERTY(QColor reportItemFontColorH READ reportItemFontColorH WRITE setReportItemFontColorH)
    Q_PROPERTY(QColor reportItemFontColorS READ reportItemFontColorS WRITE setReportItemFontColorS)
    Q_PROPERTY(QColor reportItemFontColorI READ reportItemFontColorI WRITE setReportItemFontColorI)
    Q_PROPERTY(QColor profileFontColor READ profileFontColor WRITE setProfileFontColor)
    Q_PROPERTY(QColor profileFontColorI READ profileFontColorI WRITE setProfileFontColorI)

public:
    // Loads no picture. Until a property is set, its pictures are null, its margins and offsets 0
    // and its colours black; thumbnails alone may have a default file.
    explicit ZvSkinnedTreeView(QWidget *parent = nullptr);

    // Backgrounds of the view and its rows, in list mode.
    QString viewBgImage() const { return m_viewImage.text(); }
    // One path is needed and one is used, so of "a.png*b.png" only a.png is read.
    void setViewBgImage(const QString &text) { m_viewImage.load(text); }
    QString viewBgBrush() const { return m_viewBrush.text(); }
    // Despite the word brush, the text is the path of a picture, loaded just like the view's
    // image.
    void setViewBgBrush(const QString &text) { m_viewBrush.load(text); }
    QString itemBgImage() const { return m_closedCard.pictures.text(); }
    // The paths stand in the order of RowState: normal, hover, selected, selected while inactive.
    // The fourth may be left out; its picture then stays as it was, which is null at first.
    void setItemBgImage(const QString &text) { m_closedCard.pictures.load(text); }
    QString itemBgImageBorder() const { return imageBorderReadHelper(&m_closedCard.border); }
    // The getter builds its text from the stored widths, not from the text given here: "6, 8, 6,
    // 8" reads back as "6,8,6,8". Before a border is set it reads "0,-1,-1,0", the coordinates of
    // a default QRect.
    void setItemBgImageBorder(const QString &text) { imageBorderWriteHelper(&m_closedCard.border, text); }
    QString openItemBgTopImage() const { return m_openCard.pictures.text(); }
    // Picture and border are stored apart and meet only in paintItemBackground(), so a style sheet
    // may set the two in either order.
    void setOpenItemBgTopImage(const QString &text) { m_openCard.pictures.load(text); }
    QString openItemBgTopImageBorder() const { return imageBorderReadHelper(&m_openCard.border); }
    void setOpenItemBgTopImageBorder(const QString &text) { imageBorderWriteHelper(&m_openCard.border, text); }
    QString openItemBgBottomImage() const { return m_groupBottom.pictures.text(); }
    // This strip is a card like the rows, with its own pictures for the row states.
    void setOpenItemBgBottomImage(const QString &text) { m_groupBottom.pictures.load(text); }
    QString openItemBgBottomImageBorder() const { return imageBorderReadHelper(&m_groupBottom.border); }
    // The third number counts twice: it is the bottom width of the nine-patch and also the result
    // of openItemBottomHeight(). With "0,6,12,6" the strip is 12 high, so a change here moves the
    // layout as well as the picture.
    void setOpenItemBgBottomImageBorder(const QString &text) { imageBorderWriteHelper(&m_groupBottom.border, text); }
    QString subItemBgImage() const { return m_childCard.pictures.text(); }
    // A text with only two paths is refused as a whole, though subItemBgImage() will still return
    // it.
    void setSubItemBgImage(const QString &text) { m_childCard.pictures.load(text); }
    QString subItemBgImageBorder() const { return imageBorderReadHelper(&m_childCard.border); }
    // A part that is not a number counts as 0: "5,x,5,5" gives a right width of 0 and keeps the
    // other three.
    void setSubItemBgImageBorder(const QString &text) { imageBorderWriteHelper(&m_childCard.border, text); }
    QString firstSubItemBgImage() const { return m_firstChildCard.pictures.text(); }
    // The first child has a card of its own and does not fall back to the one for the other
    // children. A skin that wants them alike must set both properties.
    void setFirstSubItemBgImage(const QString &text) { m_firstChildCard.pictures.load(text); }
    QString firstSubItemBgImageBorder() const { return imageBorderReadHelper(&m_firstChildCard.border); }
    // Kept apart from the border of the other children too, so the two cards may differ in their
    // widths.
    void setFirstSubItemBgImageBorder(const QString &text) { imageBorderWriteHelper(&m_firstChildCard.border, text); }
    QString itemBranchOpenImage() const { return m_branchOpen.text(); }
    // Exactly three paths are accepted. Two or four leave the earlier pictures in place, unlike
    // the cards, which ignore paths beyond the fourth.
    void setItemBranchOpenImage(const QString &text) { m_branchOpen.load(text); }
    QString itemBranchCloseImage() const { return m_branchClosed.text(); }
    // Follows the same strict count as the open branch; the two are loaded independently, so one
    // can be refused while the other changes.
    void setItemBranchCloseImage(const QString &text) { m_branchClosed.load(text); }
    /// The height of the strip that closes an expanded group.
    int openItemBottomHeight() const { return std::max(m_groupBottom.border.bottom(), 0); }

    // The separator, and where the content of a row sits.
    QString itemSeperatorLine() const { return m_separator.text(); }
    // Three paths are needed: plain, hovered and selected. If just the second file cannot be read,
    // the first and third pictures still change and the hovered one stays as it was.
    void setItemSeperatorLine(const QString &text) { m_separator.load(text); }
    // Returns a null pixmap until a separator has been loaded, so a caller that takes its size
    // must be ready for 0.
    QPixmap imgItemSeperatorLine() const { return m_separator.picture(SkinPictures::Normal); }
    QPixmap imgItemSeperatorLineH() const { return m_separator.picture(SkinPictures::Hover); }
    QPixmap imgItemSeperatorLineS() const { return m_separator.picture(SkinPictures::Selected); }
    int itemSeperatorMargin() const { return m_separatorMargin; }
    // Stored as given. The zoom factor is not applied here, and the getter returns the same
    // unscaled number.
    void setItemSeperatorMargin(int pixels) { m_separatorMargin = pixels; }
    int subItemSeperatorMargin() const { return m_childSeparatorMargin; }
    // Children have their own margin, which is used as it stands and not added to that of the
    // items in this class.
    void setSubItemSeperatorMargin(int pixels) { m_childSeparatorMargin = pixels; }
    int itemOffsetY() const { return m_offsetY; }
    // Negative values are not refused or clamped.
    void setItemOffsetY(int pixels) { m_offsetY = pixels; }
    int subItemOffsetY() const { return m_childOffsetY; }
    // Independent of itemOffsetY: setting one leaves the other at its value, 0 at first.
    void setSubItemOffsetY(int pixels) { m_childOffsetY = pixels; }

    // Text colours: plain, hovered (H), selected (S) and selected while inactive (I).
    QColor itemFontColor() const { return m_listColors.plain; }
    // The four colours do not fall back to each other. A skin that sets only the plain one leaves
    // hovered and selected text black.
    void setItemFontColor(const QColor &color) { m_listColors.plain = color; }
    QColor itemFontColorH() const { return m_listColors.hover; }
    void setItemFontColorH(const QColor &color) { m_listColors.hover = color; }
    QColor itemFontColorS() const { return m_listColors.selected; }
    void setItemFontColorS(const QColor &color) { m_listColors.selected = color; }
    QColor itemFontColorI() const { return m_listColors.inactive; }
    void setItemFontColorI(const QColor &color) { m_listColors.inactive = color; }
    QColor reportItemFontColor() const { return m_reportColors.plain; }
    // Report mode has its own set of four colours, so restyling the list mode does not touch it.
    void setReportItemFontColor(const QColor &color) { m_reportColors.plain = color; }
    QColor reportItemFontColorH() const { return m_reportColors.hover; }
    void setReportItemFontColorH(const QColor &color) { m_reportColors.hover = color; }
    QColor reportItemFontColorS() const { return m_reportColors.selected; }
    void setReportItemFontColorS(const QColor &color) { m_reportColors.selected = color; }
    QColor reportItemFontColorI() const { return m_reportColors.inactive; }
    void setReportItemFontColorI(const QColor &color) { m_reportColors.inactive = color; }
    QColor profileFontColor() const { return m_profileColor; }
    // The profile text has just two colours, plain and inactive; there is none for hovered or
    // selected.
    void setProfileFontColor(const QColor &color) { m_profileColor = color; }
    QColor profileFontColorI() const { return m_inactiveProfileColor; }
    void setProfileFontColorI(const QColor &color) { m_inactiveProfileColor = color; }

    // Default thumbnails and the pictures of the Type cell.
    QString thumbVideoImage() const { return m_video.large.text(); }
    // Large and small are separate files. Setting only the large one leaves the small one on the
    // default file, which is the same for both sizes.
    void setThumbVideoImage(const QString &text) { m_video.large.load(text); }
    // The first call may read the default file from disk; after that the image is kept. Unlike
    // defaultThumbnail(), this getter does not polish the widget, so before the skin is applied it
    // can return the default.
    QImage imgThumbVideoImage() const { return m_video.large.image(); }
    QString thumbVideoImageSmall() const { return m_video.small.text(); }
    // A path that cannot be read keeps the present image, or leaves the default to be loaded by
    // the next call of the getter.
    void setThumbVideoImageSmall(const QString &text) { m_video.small.load(text); }
    QImage imgThumbVideoImageSmall() const { return m_video.small.image(); }
    QString thumbAudioImage() const { return m_audio.large.text(); }
    void setThumbAudioImage(const QString &text) { m_audio.large.load(text); }
    QImage imgThumbAudioImage() const { return m_audio.large.image(); }
    QString thumbAudioImageSmall() const { return m_audio.small.text(); }
    void setThumbAudioImageSmall(const QString &text) { m_audio.small.load(text); }
    QImage imgThumbAudioImageSmall() const { return m_audio.small.image(); }
    QString thumbMergeImage() const { return m_merge.large.text(); }
    void setThumbMergeImage(const QString &text) { m_merge.large.load(text); }
    QImage imgThumbMergeImage() const { return m_merge.large.image(); }
    QString thumbMergeImageSmall() const { return m_merge.small.text(); }
    void setThumbMergeImageSmall(const QString &text) { m_merge.small.load(text); }
    QImage imgThumbMergeImageSmall() const { return m_merge.small.image(); }
    QString thumbTrimImage() const { return m_trim.large.text(); }
    void setThumbTrimImage(const QString &text) { m_trim.large.load(text); }
    QImage imgThumbTrimImage() const { return m_trim.large.image(); }
    QString thumbTrimImageSmall() const { return m_trim.small.text(); }
    void setThumbTrimImageSmall(const QString &text) { m_trim.small.load(text); }
    QImage imgThumbTrimImageSmall() const { return m_trim.small.image(); }
    QString thumbTrimMergeImage() const { return m_trimMerge.large.text(); }
    // Until the skin sets it, this kind looks the same as a plain merge, since both name merge.png
    // as default.
    void setThumbTrimMergeImage(const QString &text) { m_trimMerge.large.load(text); }
    QImage imgThumbTrimMergeImage() const { return m_trimMerge.large.image(); }
    QString thumbTrimMergeImageSmall() const { return m_trimMerge.small.text(); }
    void setThumbTrimMergeImageSmall(const QString &text) { m_trimMerge.small.load(text); }
    QImage imgThumbTrimMergeImageSmall() const { return m_trimMerge.small.image(); }
    QString thumbDVDImage() const { return m_dvd.large.text(); }
    void setThumbDVDImage(const QString &text) { m_dvd.large.load(text); }
    QImage imgThumbDVDImage() const { return m_dvd.large.image(); }
    QString thumbDVDImageSmall() const { return m_dvd.small.text(); }
    void setThumbDVDImageSmall(const QString &text) { m_dvd.small.load(text); }
    QImage imgThumbDVDImageSmall() const { return m_dvd.small.image(); }
    QString thumbBDImage() const { return m_bd.large.text(); }
    void setThumbBDImage(const QString &text) { m_bd.large.load(text); }
    QImage imgThumbBDImage() const { return m_bd.large.image(); }
    QString thumbBDImageSmall() const { return m_bd.small.text(); }
    void setThumbBDImageSmall(const QString &text) { m_bd.small.load(text); }
    QImage imgThumbBDImageSmall() const { return m_bd.small.image(); }
    QString thumbCueImage() const { return m_cue.large.text(); }
    void setThumbCueImage(const QString &text) { m_cue.large.load(text); }
    QImage imgThumbCueImage() const { return m_cue.large.image(); }
    QString thumbCueImageSmall() const { return m_cue.small.text(); }
    void setThumbCueImageSmall(const QString &text) { m_cue.small.load(text); }
    QImage imgThumbCueImageSmall() const { return m_cue.small.image(); }
    QString thumbChapterImage() const { return m_chapter.large.text(); }
    // Chapters have no default file, so the image is null until a readable path has been set here.
    void setThumbChapterImage(const QString &text) { m_chapter.large.load(text); }
    QImage imgThumbChapterImage() const { return m_chapter.large.image(); }
    QString thumbChapterImageSmall() const { return m_chapter.small.text(); }
    void setThumbChapterImageSmall(const QString &text) { m_chapter.small.load(text); }
    QImage imgThumbChapterImageSmall() const { return m_chapter.small.image(); }
    QString thumbOutput2DImage() const { return m_output2D.large.text(); }
    // The three output thumbnails have no default file and do not appear in the table of
    // defaultThumbnail(). They can be had only through their own getters, which give a null image
    // until the skin has set them.
    void setThumbOutput2DImage(const QString &text) { m_output2D.large.load(text); }
    QImage imgThumbOutput2DImage() const { return m_output2D.large.image(); }
    QString thumbOutput2DImageSmall() const { return m_output2D.small.text(); }
    void setThumbOutput2DImageSmall(const QString &text) { m_output2D.small.load(text); }
    QImage imgThumbOutput2DImageSmall() const { return m_output2D.small.image(); }
    QString thumbOutput3DImage() const { return m_output3D.large.text(); }
    // Takes a single path; the text is not split at "*" as it is for the state pictures.
    void setThumbOutput3DImage(const QString &text) { m_output3D.large.load(text); }
    QImage imgThumbOutput3DImage() const { return m_output3D.large.image(); }
    QString thumbOutput3DImageSmall() const { return m_output3D.small.text(); }
    void setThumbOutput3DImageSmall(const QString &text) { m_output3D.small.load(text); }
    QImage imgThumbOutput3DImageSmall() const { return m_output3D.small.image(); }
    QString thumbOutputAudioImage() const { return m_outputAudio.large.text(); }
    // As with the other outputs, large and small must both be set, because neither stands in for
    // the other.
    void setThumbOutputAudioImage(const QString &text) { m_outputAudio.large.load(text); }
    QImage imgThumbOutputAudioImage() const { return m_outputAudio.large.image(); }
    QString thumbOutputAudioImageSmall() const { return m_outputAudio.small.text(); }
    void setThumbOutputAudioImageSmall(const QString &text) { m_outputAudio.small.load(text); }
    QImage imgThumbOutputAudioImageSmall() const { return m_outputAudio.small.image(); }
    // Override of ZvThumbnailSource, which lets code that knows only that interface ask for a
    // picture. The result can be null, for example for a chapter without a skin.
    QImage defaultThumbnail(Kind kind, Size size) const override;

    // Buttons: plain, hovered (H) and disabled (D). Check boxes: checked, unchecked (U) and partial (P).
    QString listItemPlayImage() const { return m_listPlay.text(); }
    // Two paths are needed, plain and hovered; a third is ignored. A single path changes nothing,
    // so a button without a hover look must name its file twice.
    void setListItemPlayImage(const QString &text) { m_listPlay.load(text); }
    QPixmap imgListItemPlayImage() const { return m_listPlay.picture(SkinPictures::Normal); }
    QPixmap imgListItemPlayImageH() const { return m_listPlay.picture(SkinPictures::Hover); }
    QString reportItemPlayImage() const { return m_reportPlay.text(); }
    // List and report mode load their buttons separately, so each can have pictures of its own
    // size.
    void setReportItemPlayImage(const QString &text) { m_reportPlay.load(text); }
    QPixmap imgReportItemPlayImage() const { return m_reportPlay.picture(SkinPictures::Normal); }
    QPixmap imgReportItemPlayImageH() const { return m_reportPlay.picture(SkinPictures::Hover); }
    QString listItemPauseImage() const { return m_listPause.text(); }
    // Play and pause are separate properties. Loading one does not change the other, and a skin
    // has to set both to keep them matching.
    void setListItemPauseImage(const QString &text) { m_listPause.load(text); }
    QPixmap imgListItemPauseImage() const { return m_listPause.picture(SkinPictures::Normal); }
    QPixmap imgListItemPauseImageH() const { return m_listPause.picture(SkinPictures::Hover); }
    QString reportItemPauseImage() const { return m_reportPause.text(); }
    void setReportItemPauseImage(const QString &text) { m_reportPause.load(text); }
    QPixmap imgReportItemPauseImage() const { return m_reportPause.picture(SkinPictures::Normal); }
    QPixmap imgReportItemPauseImageH() const { return m_reportPause.picture(SkinPictures::Hover); }
    QString itemProfileSettingImage() const { return m_profileSetting.text(); }
    // This button has no disabled picture: asking its member for state 2 would give a null pixmap,
    // as picture() does for an index beyond the list.
    void setItemProfileSettingImage(const QString &text) { m_profileSetting.load(text); }
    QPixmap imgProfileSettingImage() const { return m_profileSetting.picture(SkinPictures::Normal); }
    QPixmap imgProfileSettingImageH() const { return m_profileSetting.picture(SkinPictures::Hover); }
    QString itemDeleteImage() const { return m_delete.text(); }
    // Like the profile button, delete knows only the plain and the hovered state.
    void setItemDeleteImage(const QString &text) { m_delete.load(text); }
    QPixmap imgDeleteImage() const { return m_delete.picture(SkinPictures::Normal); }
    QPixmap imgDeleteImageH() const { return m_delete.picture(SkinPictures::Hover); }
    QString itemMoveUpImage() const { return m_moveUp.text(); }
    // The move buttons need a third path, for the disabled state. With two paths the whole text is
    // refused and all three pictures stay as they were.
    void setItemMoveUpImage(const QString &text) { m_moveUp.load(text); }
    QPixmap imgMoveUpImage() const { return m_moveUp.picture(SkinPictures::Normal); }
    QPixmap imgMoveUpImageH() const { return m_moveUp.picture(SkinPictures::Hover); }
    // Disabled is index 2, the same number as Selected for rows. The meaning of a path thus
    // depends on the property: third is disabled for a button, selected for a row.
    QPixmap imgMoveUpImageD() const { return m_moveUp.picture(SkinPictures::Disabled); }
    QString itemMoveDownImage() const { return m_moveDown.text(); }
    void setItemMoveDownImage(const QString &text) { m_moveDown.load(text); }
    QPixmap imgMoveDownImage() const { return m_moveDown.picture(SkinPictures::Normal); }
    QPixmap imgMoveDownImageH() const { return m_moveDown.picture(SkinPictures::Hover); }
    QPixmap imgMoveDownImageD() const { return m_moveDown.picture(SkinPictures::Disabled); }
    QString itemCheckboxImage() const { return m_checkBox.text(); }
    // The order is checked, unchecked, partial. Index 0 is the checked picture here, whereas for
    // rows and buttons it is the plain one.
    void setItemCheckboxImage(const QString &text) { m_checkBox.load(text); }
    QPixmap imgCheckedImage() const { return m_checkBox.picture(SkinPictures::Checked); }
    QPixmap imgCheckedImageU() const { return m_checkBox.picture(SkinPictures::Unchecked); }
    // ZvCheckBoxHeaderView draws this picture for its partial state, so a change to the third path
    // shows in the header as well.
    QPixmap imgCheckedImageP() const { return m_checkBox.picture(SkinPictures::Partial); }

protected:
    /// A nine-patch picture in the states of a row. The border's coordinates are its four widths.
    struct Card
    {
        // Three paths are required and four are kept, as max(3, 4) sizes the list. With three
        // paths the state SelectedInactive has a null picture, which paintItemBackground() answers
        // by drawing nothing.
        SkinPictures pictures{3, 4};
        // Read only left(), top(), right() and bottom(); width() and isEmpty() of this rectangle
        // mean nothing. Left unset, right and bottom are -1, which is why its users clamp the
        // widths at 0.
        QRect border;
    };

    // Static and given a pointer, so that one pair of helpers serves the border of every card.
    static QString imageBorderReadHelper(const QRect *border);
    static void imageBorderWriteHelper(QRect *border, const QString &text);
    // The border is in on-screen units and is scaled by the picture's pixel ratio for the source
    // side only, so a dense picture keeps the same border on screen.
    void paintItemBackground(QPainter *painter, const QRect &target, const QPixmap &picture, const QRect &border) const;

    // Protected, since the pictures from here to the branches have no pixmap getter and a derived
    // class has to read the members.
    SkinPictures m_viewImage{1};
    SkinPictures m_viewBrush{1};
    Card m_closedCard;
    Card m_openCard;
    Card m_groupBottom;
    Card m_childCard;
    Card m_firstChildCard;
    // exactly() refuses a surplus path, which the plain constructor would ignore.
    SkinPictures m_branchOpen = SkinPictures::exactly(3);
    SkinPictures m_branchClosed = SkinPictures::exactly(3);

private:
    // Black by default, so text can be drawn even if the skin gives no colour.
    struct TextColors
    {
        QColor plain = Qt::black;
        QColor hover = Qt::black;
        QColor selected = Qt::black;
        QColor inactive = Qt::black;
    };

    // The two sizes of one thumbnail. Both start from the same default file, and each loads its
    // own copy when first asked.
    struct Thumbnails
    {
        // The default argument lets a member be declared without a file. Being explicit, the
        // constructor needs the braces used below; "= name" would not compile.
        explicit Thumbnails(const QString &defaultFile = QString()) : large(defaultFile), small(defaultFile) {}

        SkinThumbnail large;
        SkinThumbnail small;
    };

    // Three paths without a fourth for the inactive selection, unlike the cards: asking for
    // SelectedInactive here gives a null pixmap.
    SkinPictures m_separator{3};
    int m_separatorMargin = 0;
    int m_childSeparatorMargin = 0;
    int m_offsetY = 0;
    int m_childOffsetY = 0;

    TextColors m_listColors;
    TextColors m_reportColors;
    QColor m_profileColor = Qt::black;
    QColor m_inactiveProfileColor = Qt::black;

    // File names only; SkinThumbnail::image() puts the resource folder in front when it loads one.
    Thumbnails m_video{"video.png"};
    Thumbnails m_audio{"audio.png"};
    Thumbnails m_merge{"merge.png"};
    Thumbnails m_trim{"trim.png"};
    // Shares its file with m_merge but not the image, so a skin can change one without the other.
    Thumbnails m_trimMerge{"merge.png"};
    Thumbnails m_dvd{"DVD.png"};
    Thumbnails m_bd{"BD.png"};
    Thumbnails m_cue{"cue.png"};
    // From here on no default is named, so image() skips the loading step and returns what the
    // skin gave, or null.
    Thumbnails m_chapter;
    Thumbnails m_output2D;
    Thumbnails m_output3D;
    Thumbnails m_outputAudio;

    // The number is both the least count of paths and the count of pictures kept: here index 0 is
    // plain and 1 is hovered.
    SkinPictures m_listPlay{2};
    SkinPictures m_reportPlay{2};
    SkinPictures m_listPause{2};
    SkinPictures m_reportPause{2};
    SkinPictures m_profileSetting{2};
    SkinPictures m_delete{2};
    // Three, because the getters ending in D read index 2. With 2 here they would return a null
    // pixmap.
    SkinPictures m_moveUp{3};
    SkinPictures m_moveDown{3};
    // All three check states are needed at once, so a skin cannot replace the partial picture
    // alone without naming the other two.
    SkinPictures m_checkBox{3};
};
