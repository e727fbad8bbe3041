// Completing the output record before a run.

#include "model/zvmediaoutputitem.h"

#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "framework/wksettings.h"
#include "mediabridge/mediabridge.h"
#include "mediabridge/sourcepath.h"
#include "model/naming.h"
#include "model/outputnameindex.h"
#include "model/zvvideomodel.h"
#include "preview/zvconvertfileoverwritedlg.h"
#include "profile/zvprofileitem.h"
#include "system/machine.h"

#include <QDialogButtonBox>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

/// In thousandths of a frame per second.
constexpr int lowestAmdFrameRate = 23976;

// Expects a folder without a trailing slash.
QString targetPath(const QString &folder, const QString &fileName)
{
    return folder + u'/' + fileName;
}

/// A link that leads nowhere takes up its name too.
bool isTaken(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() || file.isSymbolicLink();
}

// Both the product's switch and the user's setting must be on; a setting that was never stored
// counts as on.
bool isHardwareWanted(const QString &productSwitch, const QString &setting)
{
    return WkProductInfo::isSwitchOn(productSwitch) && WkSettings::applicationParam(setting, true).toBool();
}

enum class ConflictAnswer { Overwrite, Rename, Cancel };

ConflictAnswer settleConflict(ZvVideoModel &model, const QString &target, QWidget *parent)
{
    // A target that is also an item in the list is not offered for replacement. This must precede
    // the stored answer, which could say overwrite.
    if (model.isAddedItemByItemPath(target))
        return ConflictAnswer::Rename;

    bool overwrite = false;
    if (!model.useGlobalOutputConflictMethod(overwrite)) {
        ZvConvertFileOverwriteDlg dialog(parent);
        dialog.setMessage(ZvMediaOutputItem::tr("File \"%1\" exists, Would you like to replace it?").arg(target));
        const int answer = dialog.exec();
        const bool forAll = answer == QDialogButtonBox::YesToAll || answer == QDialogButtonBox::NoToAll;
        // Closing the dialog lands here too, so anything but the four known buttons cancels.
        if (!forAll && answer != QDialogButtonBox::Yes && answer != QDialogButtonBox::No)
            return ConflictAnswer::Cancel;
        overwrite = answer == QDialogButtonBox::Yes || answer == QDialogButtonBox::YesToAll;
        // Stored in the model, so that the following outputs are settled without a dialog.
        if (forAll)
            model.setGlobalOutputConflictMethod(true, overwrite);
    }
    return overwrite ? ConflictAnswer::Overwrite : ConflictAnswer::Rename;
}

} // namespace

bool ZvMediaOutputItem::prepareConvert(const QString &outputFolder, QWidget *parent)
{
    // The tests run in this order and stop at the first failure, so the user gets one message at a
    // time.
    if (!requireProfile(parent) || !requireName(parent) || !resolveNameConflict(outputFolder, parent))
        return false;
    // Reserved only now, because resolving a conflict may have changed the name. Outputs prepared
    // later in the run then see it as taken, though no file exists yet.
    model()->outputNames().reserveForRun(this, fileName());
    return writeTargetPath(outputFolder, parent) && writeEncoderParameters();
}

bool ZvMediaOutputItem::requireProfile(QWidget *parent) const
{
    if (m_profile.isValid())
        return true;
    WkMessageBox::critical(parent, tr("Profile"),
                           tr("There are items without profile specified. Please specify profile(s) for them."));
    return false;
}

bool ZvMediaOutputItem::requireName(QWidget *parent) const
{
    // A slash would turn part of the name into a folder.
    if (!m_baseName.isEmpty() && !m_baseName.contains(u'/') && !m_baseName.contains(QChar::Null))
        return true;
    WkMessageBox::critical(parent, tr("Conversion"),
                           tr("\"%1\" cannot be used as an output name. Please rename the output.").arg(fileName()));
    return false;
}

bool ZvMediaOutputItem::resolveNameConflict(const QString &outputFolder, QWidget *parent)
{
    // An agreement to replace a file holds for one run only.
    m_replacesTarget = false;
    if (model()->outputNames().isReservedByAnother(this, fileName()))
        takeFreeName(outputFolder);
    const QString target = targetPath(outputFolder, fileName());
    if (!isTaken(target))
        return true;
    // The dialog runs its own event loop, during which this output can be deleted. No member may
    // be used after the call until the pointer has been tested.
    const QPointer<ZvMediaOutputItem> stillThere(this);
    const ConflictAnswer answer = settleConflict(*model(), target, parent);
    if (!stillThere)
        return false;
    m_replacesTarget = answer == ConflictAnswer::Overwrite;
    if (answer == ConflictAnswer::Rename)
        takeFreeName(outputFolder);
    return answer != ConflictAnswer::Cancel;
}

void ZvMediaOutputItem::takeFreeName(const QString &outputFolder)
{
    // The number from an earlier run goes first, so that numbers do not pile up.
    QString stem = m_baseName;
    // With a counter of 2, "clip(2)" goes back to "clip" before new numbers are tried.
    if (const QString oldNumber = u"(%1)"_s.arg(m_renameCounter); stem.endsWith(oldNumber))
        stem.chop(oldNumber.size());

    // A name must be free on disk, among the names reserved for this run, and among the other
    // outputs. The last test also makes sure that rename gets exactly this name and not another
    // form of it.
    const auto isFree = [&](const QString &name) {
        return !isTaken(targetPath(outputFolder, name + m_extension))
               && !model()->outputNames().isReservedByAnother(this, name + m_extension)
               && model()->buildUsableOutputBaseName(this, name, m_extension) == name;
    };
    // Counting restarts at 1, so the lowest free number is taken.
    m_renameCounter = 1;
    while (!isFree(numberedName(stem, m_renameCounter)))
        ++m_renameCounter;
    rename(numberedName(stem, m_renameCounter), m_extension);
    notifyRenamed();
}

bool ZvMediaOutputItem::writeTargetPath(const QString &outputFolder, QWidget *parent)
{
    const QString target = targetPath(outputFolder, fileName());
    // Checked now, since the file gets its name only when it is complete.
    const bool nameFits = fileName().toUtf8().size() <= Machine::longestFileName(outputFolder);
    // The length is measured in UTF-8 bytes, so "é" counts as two. If the name is too long, the
    // record's path is not written at all.
    if (nameFits && setFieldPath(m_record->path, SourcePath::file(target).toString()))
        return true;
    WkMessageBox::critical(
        parent, tr("Conversion"),
        tr("The path \"%1\" is too long. Please choose a shorter output name or folder.").arg(target));
    return false;
}

bool ZvMediaOutputItem::writeEncoderParameters()
{
    const ZvProfileItem *profile = model()->profileByIndex(m_profile);
    if (!profile)
        return false;
    // Built from the profile's own parameters and not from the record, so a flag from an earlier
    // run is not added again. The final trim removes the joining space when either part is empty.
    const QString parameters = m_extraParameters.trimmed() + u' ' + hardwareFlag(*profile);
    setFieldText(m_record->extraParameters, parameters.trimmed());
    return true;
}

QString ZvMediaOutputItem::hardwareFlag(const ZvProfileItem &profile) const
{
    const QString codec = fieldText(m_record->videoCodec);
    // CUDA goes first and settles the matter when it is wanted and present: a codec it does not
    // support gives no flag, and ATI is not tried.
    if (isHardwareWanted(u"showCUDAControls"_s, u"Conversion/CUDAEnabled"_s) && MediaBridge::isCUDASystemSupported())
        return profile.isCUDASupportVideoCodec(codec) ? u"-flags2 cudae"_s : QString();
    if (!isHardwareWanted(u"showATIControls"_s, u"Conversion/ATIEnabled"_s) || !MediaBridge::isATISystemSupported())
        return {};

    const bool keepsRate = m_record->frameRate == COOutput::sourceFrameRate;
    // An output that keeps the source's rate holds only a marker here, so the real rate comes from
    // the owner. At 25000 the ATI flag can be set; at 15000 it is left out.
    const int frameRate = keepsRate && m_owner ? m_owner->getKeepOriginalFrameRateValue() : m_record->frameRate;
    return profile.isATISupportVideoCodec(codec) && frameRate >= lowestAmdFrameRate ? u"-flags2 +atie"_s : QString();
}
