/*
 * Keeps the name, profile and encoder record of one output in step. Every change of name or
 * extension runs through rename, which gives up the old file name in the model's index and claims
 * the new one if the output is listed. A profile is first put to the owner and then written into
 * the record, bringing its extension with it. A name typed by the user sets a flag that stops
 * later automatic renaming.
 */
#include "model/zvmediaoutputitem.h"

#include "model/naming.h"
#include "model/outputnameindex.h"
#include "model/zvmediaoutputitemcontainer.h"
#include "model/zvvideomodel.h"
#include "profile/zvprofilemodel.h"

namespace {

/// The fixed figure that the "Status" cell shows; outputs keep no conversion state.
constexpr int statusFigure = 36;

QString usableBaseName(const QString &name)
{
    // Cleaning can leave nothing of a name, and an empty base name would count as "no name yet"
    // elsewhere, hence the substitute.
    const QString cleaned = cleanFileName(name);
    return cleaned.isEmpty() ? ZvMediaOutputItem::tr("Untitled") : cleaned;
}

} // namespace

ZvMediaOutputItem::ZvMediaOutputItem(ZvVideoModel *model, QObject *parent) : ZvVideoModelItem(model, parent) {}

bool ZvMediaOutputItem::setOwnerItem(ZvVideoModelItem *owner)
{
    m_owner = owner;
    return true;
}

void ZvMediaOutputItem::init(const QModelIndex &profile, const QString &baseName)
{
    // The name comes before the profile, because setProfileIndex borrows one from the row when it
    // finds none. The input check is skipped and messages are off, so the error text has no
    // reader.
    rename(usableBaseName(baseName), m_extension);
    QString ignored;
    setProfileIndex(profile, nullptr, true, true, ignored);
}

bool ZvMediaOutputItem::updateOutputBaseName(const QString &name)
{
    const QString baseName = usableBaseName(name);
    // The result is true even when nothing changes, as with a name that the user has edited.
    if (!m_nameEdited && baseName != m_baseName) {
        rename(baseName, m_extension);
        notifyRenamed();
    }
    return true;
}

bool ZvMediaOutputItem::copyFrom(const ZvMediaOutputItem *other)
{
    if (!other)
        return false;
    *m_record = *other->m_record;
    m_profile = other->m_profile;
    m_extraParameters = other->m_extraParameters;
    m_renameCounter = other->m_renameCounter;
    m_nameEdited = other->m_nameEdited;
    // The name is not simply assigned: a listed copy has to claim its own, and may end up with
    // another form of it. The owner is not copied.
    rename(other->m_baseName, other->m_extension);
    return true;
}

void ZvMediaOutputItem::setListed(bool listed)
{
    // Prevents a second claim or release when the state is already right.
    if (listed == isListed())
        return;
    ZvVideoModelItem::setListed(listed);
    // The release needs the name under which the claim was made, so base name and extension must
    // not change before it.
    if (!listed)
        model()->outputNames().release(this, fileName());
    else if (!m_baseName.isEmpty())
        m_baseName = model()->outputNames().claim(this, m_baseName, m_extension);
}

/// A listed output gets the first free form of the name.
void ZvMediaOutputItem::rename(const QString &baseName, const QString &extension)
{
    // Unlisting releases the old file name, and listing again claims the new one. An unlisted
    // output just takes the name as given.
    const bool listed = isListed();
    setListed(false);
    m_baseName = baseName;
    m_extension = extension;
    setListed(listed);
}

void ZvMediaOutputItem::notifyRenamed()
{
    // An output without a row of its own is displayed in its owner's cells, so the owner is the
    // one to refresh.
    if (isListed())
        model()->itemDataChanged(isRow() ? this : m_owner, zvvideo_column_output);
}

bool ZvMediaOutputItem::setProfileIndex(const QModelIndex &profile, const ZvProfileItem *settings, bool skipInputCheck,
                                        bool quiet, QString &error)
{
    if (!settings && model())
        settings = model()->profileByIndex(profile);
    if (!settings)
        return false;
    // The last point at which the call can fail; nothing has been changed so far.
    if (m_owner && !skipInputCheck && !m_owner->onPrevOutputItemChanged(this, settings, false, quiet, error))
        return false;

    m_profile = profile;
    // Needed even when the base name stays: going from ".mp4" to ".avi" makes a different file
    // name to claim.
    rename(m_baseName.isEmpty() ? borrowedBaseName() : m_baseName, settings->settings.extension);
    settings->settings.writeTo(*m_record);
    m_extraParameters = settings->settings.extraParameters;
    notifyProfileChanged();
    return true;
}

/// An added output starts without a name, and is called like its row's first.
QString ZvMediaOutputItem::borrowedBaseName() const
{
    const auto *siblings = qobject_cast<ZvMediaOutputItemContainer *>(parentItem());
    // The first sibling may be this very output, still unnamed; then the owner's name serves, and
    // without an owner "Untitled".
    const QString firstName = siblings ? siblings->first()->baseName() : QString();
    return usableBaseName(firstName.isEmpty() && m_owner ? m_owner->name() : firstName);
}

COOutput *ZvMediaOutputItem::output(int n, bool checkedOnly) const
{
    // The only record has number 0, and it drops out when checked outputs are asked for and this
    // one is not.
    return n == 0 && outputCount(checkedOnly) == 1 ? m_record.get() : nullptr;
}

QVariant ZvMediaOutputItem::data(const QString &columnKey, int role) const
{
    if (columnKey == zvvideo_column_name)
        return nameCell(role);
    if (columnKey == zvvideo_column_resolution)
        return resolutionCell(m_record->width, m_record->height, role);
    if (columnKey == zvvideo_column_profile && m_profile.isValid() && model() && model()->profileModel())
        return model()->profileModel()->data(m_profile, role);
    if (columnKey == zvvideo_column_status && role != Qt::ToolTipRole)
        return role == Qt::DisplayRole ? QVariant(statusFigure) : textCell({}, role);
    if (columnKey == zvvideo_column_output && role != Qt::TextAlignmentRole)
        return role == Qt::EditRole ? QVariant(m_baseName) : textCell(fileName(), role);
    return {};
}

bool ZvMediaOutputItem::setData(const QString &columnKey, const QVariant &value, int role)
{
    if (columnKey != zvvideo_column_output || role != Qt::EditRole)
        return setCheckCell(columnKey, value, role);
    // The text is taken as typed; requireName turns down empty names and those with a slash or
    // null character before a run.
    if (const QString text = value.toString(); text != m_baseName) {
        m_nameEdited = true;
        rename(text, m_extension);
        notifyRenamed();
    }
    return true;
}

Qt::ItemFlags ZvMediaOutputItem::flags(const QString &columnKey) const
{
    if (columnKey == zvvideo_column_name)
        return Qt::ItemIsUserCheckable;
    const bool editable = columnKey == zvvideo_column_profile || columnKey == zvvideo_column_output;
    return editable ? Qt::ItemIsEditable : Qt::NoItemFlags;
}
