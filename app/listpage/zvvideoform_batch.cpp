// The commands of the list page for testing and inspection, which only have a shortcut.

#include "listpage/zvvideoform.h"

#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "listpage/mediareport.h"
#include "listpage/zvmissingfilesdlg.h"
#include "model/zvvideomodel.h"
#include "profile/zvprofilemodel.h"
#include "shell/folderfield.h"

#include <QDir>

namespace {

// FFmpeg's name for its H.264 encoder. The search and the switch below share it, so a profile is
// matched and set by the same text.
constexpr char h264Encoder[] = "libx264";

QList<QModelIndex> profilesWhere(const ZvProfileModel &model, const std::function<bool(const ZvProfileItem &)> &wanted)
{
    const ZvProfileGroup *all = model.groupAll();
    QList<QModelIndex> profiles;
    // Without a group of all profiles the loop does not run and the result is empty.
    for (int position = 0; all && position < all->itemCount(); ++position) {
        if (const ZvProfileItem *profile = all->item(position); wanted(*profile))
            profiles.append(model.indexByGroupIDAndProfileID(all->groupID(), profile->profileID()));
    }
    return profiles;
}

} // namespace

void ZvVideoForm::onAccelLoadFilesWithProfiles()
{
    // Each file gets a row for every profile, 3 files and 10 profiles making 30 rows, so the
    // profile has to be in the output name to tell the results apart.
    addFilesWithProfiles(profilesWhere(*m_model->profileModel(), [](const ZvProfileItem &) { return true; }), true);
}

void ZvVideoForm::onAccelLoadFilesWithH264Profiles()
{
    const ZvProfileModel &model = *m_model->profileModel();
    const QList<QModelIndex> profiles = profilesWhere(model, [&model](const ZvProfileItem &profile) {
        // A profile of the user's would be saved with the switched codec, for good.
        if (model.isUserProfile(model.homeIndex(profile.profileID())))
            return profile.settings.videoCodec == h264Encoder;
        // For the other profiles it is enough that the encoder is among the choices, as the loop
        // below switches them to it.
        return profile.settings.videoCodecChoices.contains(h264Encoder);
    });
    // Done before the files are added, so that the new rows are made from profiles that already
    // have the codec.
    for (const QModelIndex &profile : profiles)
        m_model->profileByIndex(profile)->setVideoCodec(h264Encoder);
    addFilesWithProfiles(profiles, true);
}

void ZvVideoForm::onCheckMissingFiles()
{
    const QString folder = askForFolder(this, tr("Select Output Folder"));
    if (folder.isEmpty())
        return;

    QList<QModelIndex> runList;
    double totalSeconds = 0;
    // Works out the outputs as for a conversion into this folder; nothing is converted here.
    createConvertItemList(folder, runList, totalSeconds);

    QStringList missing;
    for (const QModelIndex &index : std::as_const(runList)) {
        // Keeps what follows the last slash: "out/a.mp4" gives "a.mp4", and a path without a slash
        // stays whole.
        const QString name = fieldText(m_model->itemByModelIndex(index)->output(0, true)->path).section(u'/', -1);
        if (!QDir(folder).exists(name))
            missing.append(name);
    }

    zvMissingFilesdlg dialog(this);
    dialog.setInfoText(tr("Failed: %1").arg(missing.size()));
    // The second list repeats its text once for each missing name, so both lists have the same
    // length.
    dialog.setFailedFiles(missing, QStringList(missing.size(), tr("No File.")));
    dialog.exec();
}

void ZvVideoForm::onAccelLoadFilesWithMediaInfoOut()
{
    const QString sourceFolder = askForFolder(this, "Select Video Folder");
    // Cancelling the first dialog skips the second, and both cases end in the one test below.
    const QString saveFolder = sourceFolder.isEmpty() ? QString() : askForFolder(this, "Select Save Path");
    if (saveFolder.isEmpty())
        return;
    if (const Result<void> exported = exportMediaReports(sourceFolder, saveFolder))
        WkMessageBox::information(this, WkProductInfo::productName(), "OK!");
    else
        WkMessageBox::critical(this, WkProductInfo::productName(), exported.failure().message);
}
