/*
 * Paints the profile cell and lets the user change the profile in place. A row that is neither
 * selected nor hovered shows just its profile, while a selected or hovered one that can be edited
 * gets a combo box drawn with the style of a hidden box, so no real widget is needed until editing
 * starts. A choice in the real editor is applied at once through onProfileItemChanged, and again
 * on Qt's commit through setModelData; both end in applyProfile, which drops repeats.
 * setEditorData records the row and the editor that onProfileItemChanged relies on.
 */
#include "view/zvvideoitemprofiledelegate.h"

#include "model/zvvideomodel.h"
#include "profile/zvprofilebox.h"
#include "profile/zvprofilemodel.h"
#include "view/zvvideoview.h"

#include <QPainter>
#include <QScopedValueRollback>

namespace {

constexpr int listBoxHeight = 48;

void drawBadge(QPainter *painter, const QRect &area, const ZvProfileModelItem *profile)
{
    if (profile)
        profile->iconLarge().paint(painter, centredOn(area.center(), ZvProfileModelItem::iconLargeSize));
}

} // namespace

ZvVideoItemProfileDelegate::ZvVideoItemProfileDelegate(QObject *parent)
    : ZvVideoItemDelegate(parent), m_paintingBox(std::make_unique<ZvProfileBox>())
{}

// Defined here because the header only declares ZvProfileBox, and the unique_ptr needs the
// complete type to delete it.
ZvVideoItemProfileDelegate::~ZvVideoItemProfileDelegate() = default;

// Finds the profile through the internal ID of the item's profile index. The result is null
// without a profile model, for an unknown ID, and for an entry that is not of the profile type, so
// callers must test it.
const ZvProfileModelItem *ZvVideoItemProfileDelegate::profileOf(const ZvVideoModelItem &item) const
{
    const ZvProfileModel *profiles = videoModel()->profileModel();
    const auto *found = profiles ? profiles->modelItemByModelIndexID(int(item.profileIndex().internalId())) : nullptr;
    return found && found->itemType() == ZvProfileModelItem::Type_Profile ? found : nullptr;
}

QPalette ZvVideoItemProfileDelegate::boxPalette(QPalette palette) const
{
    // Both roles get the same colour, so the text looks alike whether or not the style treats the
    // box as highlighted. Only the active and inactive groups differ; the disabled group keeps
    // what was passed in.
    for (const auto role : {QPalette::Text, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Active, role, videoView()->profileFontColor());
        palette.setColor(QPalette::Inactive, role, videoView()->profileFontColorI());
    }
    return palette;
}

// Used for the painted box and for the editor's geometry, so that both get the same height and
// shift and the editor opens where the box was drawn.
QRect ZvVideoItemProfileDelegate::boxRect(const QRect &cell, const QModelIndex &index) const
{
    const int height = isListMode() ? zoomed(listBoxHeight) : m_paintingBox->sizeHint().height();
    return shifted(verticallyCentred(cell, height), index);
}

void ZvVideoItemProfileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const ZvVideoModelItem *item = itemFromIndex(index);
    if (!item || !videoModel())
        return;
    const ZvProfileModelItem *profile = profileOf(*item);
    const bool hot = option.state.testAnyFlags(QStyle::State_Selected | QStyle::State_MouseOver);

    if (isListMode()) {
        drawPanel(painter, withoutHighlight(option));
        if (!hot)
            drawBadge(painter, shifted(option.rect, index), profile);
    } else if (hot) {
        drawPanel(painter, option);
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    // Drawn last, on top of the panel. A cell that is not editable never gets a box, since a click
    // could not open it.
    if (hot && videoModel()->profileModel() && index.flags().testFlag(Qt::ItemIsEditable))
        drawBox(painter, option, index, profile);
}

void ZvVideoItemProfileDelegate::drawBox(QPainter *painter, const QStyleOptionViewItem &option,
                                         const QModelIndex &index, const ZvProfileModelItem *profile) const
{
    const ZvProfileBox *widget = m_paintingBox.get();
    // A widget is normally polished when it is first shown, which never happens to this one;
    // without the call its style settings might not be applied yet.
    widget->ensurePolished();
    const QStyle *style = widget->style();
    const QPoint cursor = videoView()->cursorPosition();

    QStyleOptionComboBox box;
    box.rect = boxRect(option.rect, index);
    box.state = option.state;
    // The option's flags describe the row. The box should light up only when the cursor is over
    // the box itself, so both flags are set anew from its rectangle, which must still be in
    // viewport coordinates here.
    box.state.setFlag(QStyle::State_Selected, box.rect.contains(cursor));
    box.state.setFlag(QStyle::State_MouseOver, box.rect.contains(cursor));
    box.direction = option.direction;
    box.fontMetrics = option.fontMetrics;
    box.palette = boxPalette(option.palette);
    box.subControls = QStyle::SC_ComboBoxFrame | QStyle::SC_ComboBoxEditField | QStyle::SC_ComboBoxArrow;
    if (profile) {
        box.currentIcon = profile->icon();
        box.iconSize = ZvProfileModelItem::iconSize;
        box.currentText = profile->name();
    }

    // Styles expect a widget's coordinates.
    const QPoint origin = box.rect.topLeft();
    box.rect.moveTopLeft({});
    // With the box moved to the origin, the cursor has to move too: a box at (300, 40) and a
    // cursor at (310, 50) are compared at (10, 10). The painter is translated by the same origin
    // below.
    const QRect arrow = style->subControlRect(QStyle::CC_ComboBox, &box, QStyle::SC_ComboBoxArrow, widget);
    if (arrow.contains(cursor - origin))
        box.activeSubControls = QStyle::SC_ComboBoxArrow;

    painter->save();
    painter->translate(origin);
    painter->setPen(box.palette.color(QPalette::Text));
    style->drawComplexControl(QStyle::CC_ComboBox, &box, painter, widget);
    // The large badge is centred in what the arrow leaves free: in a box 200 wide with an arrow of
    // 20, within the first 180. In the other mode the style draws the small icon and the name from
    // the option.
    if (isListMode())
        drawBadge(painter, box.rect.adjusted(0, 0, -arrow.width(), 0), profile);
    else
        style->drawControl(QStyle::CE_ComboBoxLabel, &box, painter, widget);
    painter->restore();
}

QWidget *ZvVideoItemProfileDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                  const QModelIndex &) const
{
    auto *box = new ZvProfileBox(parent);
    box->setPalette(boxPalette(box->palette()));
    box->setShowMode(isListMode() ? ZvProfileBox::ShowMode_Large : ZvProfileBox::ShowMode_Compact);
    connect(box, &ZvProfileBox::currentItemIndexChanged, this, &ZvVideoItemProfileDelegate::onProfileItemChanged);
    return box;
}

void ZvVideoItemProfileDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const ZvVideoModelItem *item = itemFromIndex(index);
    if (!item)
        return;
    // Kept for onProfileItemChanged, whose signal carries the chosen profile but not the row it is
    // meant for.
    m_editedRow = index;
    m_editor = static_cast<ZvProfileBox *>(editor);
    m_editor->setProfileModel(item->model()->profileModel(), item->profileIndex());
}

void ZvVideoItemProfileDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    applyProfile(itemFromIndex(index), static_cast<ZvProfileBox *>(editor)->currentItemIndex());
}

void ZvVideoItemProfileDelegate::onProfileItemChanged(const QModelIndex &idxProfile)
{
    // The box is then loaded again from the item, so it shows the profile the item really has. The
    // pointer is checked because the editor can be destroyed while the profile is being applied.
    applyProfile(itemFromIndex(m_editedRow), idxProfile);
    // The item may have refused.
    if (m_editor)
        setEditorData(m_editor, m_editedRow);
}

void ZvVideoItemProfileDelegate::applyProfile(ZvVideoModelItem *item, const QModelIndex &profile) const
{
    // A refusal opens a message box, which takes the focus and so commits the same choice again.
    if (!item || m_applying
        || ZvProfileModel::profileIDOf(profile) == ZvProfileModel::profileIDOf(item->profileIndex()))
        return;
    // Restores the flag on leaving the function; until then a nested call returns early.
    const QScopedValueRollback applying(m_applying, true);
    QString error;
    item->setProfileIndex(profile, nullptr, false, false, error);
}

void ZvVideoItemProfileDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                      const QModelIndex &index) const
{
    auto *box = static_cast<ZvProfileBox *>(editor);
    const auto mode = isListMode() ? ZvProfileBox::ShowMode_Large : ZvProfileBox::ShowMode_Compact;
    // The view mode can change while the editor is open; the box is switched only when its mode
    // differs.
    if (box->showMode() != mode)
        box->setShowMode(mode);
    box->setGeometry(boxRect(withoutGroupStrip(option.rect, index), index));
}

bool ZvVideoItemProfileDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                           const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // A profile's tool tip is markup, made safe by the profile model.
    return QStyledItemDelegate::helpEvent(event, view, option, index); // NOLINT(bugprone-parent-virtual-call)
}
