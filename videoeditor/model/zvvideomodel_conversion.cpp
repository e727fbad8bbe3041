// What a conversion run takes from the list.

#include "model/zvvideomodel.h"

#include "framework/wkmessagebox.h"
#include "mediabridge/mediabridge.h"
#include "model/itemtree.h"
#include "model/outputnameindex.h"
#include "model/sourcefileset.h"
#include "model/zvdvditem.h"
#include "model/zvmediaoutputitem.h"
#include "model/zvmediaoutputitemcontainer.h"
#include "preview/zvfilecannotconvertdlg.h"

#include <QScopedValueRollback>
#include <QTextDocumentFragment>

using namespace Qt::StringLiterals;

namespace {

using Item = ZvVideoModelItem;

// A partly checked row takes part as well. What counts is that at least one checked output is
// left, so a checked row whose outputs are all unchecked stays out.
bool takesPart(const Item *item)
{
    return item->checkState() != Qt::Unchecked && item->outputCount(true) > 0;
}

/// The rows that take part in a run, in list order. The rows of several outputs follow their owner.
void createConvertSubItemList(const Item *parent, QList<Item *> &rows)
{
    // A DVD title is either converted whole or through its chapters. A fully checked title with a
    // checked output goes in itself and its chapters are skipped. A partly checked title
    // contributes only its chapters, and so does a checked one without a checked output, because
    // it fails the first title test and falls through to the last.
    for (int row = 0; row < parent->itemCount(); ++row) {
        Item *item = parent->item(row);
        const auto *title = qobject_cast<ZvDVDTitleItem *>(item);
        if (!title) {
            if (takesPart(item))
                rows.append(item);
            // The descent does not depend on takesPart: a row that is unchecked or has no output
            // of its own can still hold children that take part.
            createConvertSubItemList(item, rows);
        } else if (title->checkState() == Qt::Checked && takesPart(title)) {
            rows.append(item);
            if (title->outputContainer()->isShown())
                createConvertSubItemList(title->outputContainer(), rows);
        } else if (title->checkState() != Qt::Unchecked && title->chapterContainer()) {
            createConvertSubItemList(title->chapterContainer(), rows);
        }
    }
}

QList<Item *> runRows(const Item *root)
{
    QList<Item *> rows;
    createConvertSubItemList(root, rows);
    return rows;
}

// runRows keeps partly checked rows; here they drop out, so the two checks before a run look only
// at rows that are checked in full.
QList<Item *> fullyCheckedRunRows(const Item *root)
{
    QList<Item *> rows = runRows(root);
    rows.removeIf([](const Item *item) { return item->checkState() != Qt::Checked; });
    return rows;
}

bool lacksFinalCutCodec(const Item *item)
{
    // The trailing underscore keeps the families apart: a name that begins with "qtv_xdcam_hd422_"
    // does not match "qtv_xdcam_hd_", so both need an entry.
    static constexpr std::array prefixes{"qtv_aic"_L1,       "qtv_dv"_L1,        "qtv_prores_"_L1,      "qtv_hdv_"_L1,
                                         "qtv_xdcam_ex_"_L1, "qtv_xdcam_hd_"_L1, "qtv_xdcam_hd422_"_L1, "qtv_imx_"_L1};
    // Only the first checked output is looked at. It exists because takesPart let through only
    // rows with at least one.
    const QString codec = fieldText(item->output(0, true)->videoCodec);
    return std::ranges::any_of(prefixes, [&codec](QLatin1StringView prefix) { return codec.startsWith(prefix); })
           && !MediaBridge::isCPVideoCodecExist(codec);
}

} // namespace

bool ZvVideoModel::canPerformConvert() const
{
    return findRowBelow(m_root.get(), takesPart) != nullptr;
}

// All failures are gathered before the dialog opens, so the user sees them at once. The names and
// reasons belong together by position. An empty run passes, and once the dialog has been shown the
// result is false however it was closed.
bool ZvVideoModel::isAllItemsConvertable(QWidget *parent) const
{
    QStringList names;
    QStringList reasons;
    for (const Item *item : fullyCheckedRunRows(m_root.get())) {
        if (QString error; !item->isConvertExecutable(error)) {
            names.append(item->name());
            reasons.append(error);
        }
    }
    if (names.isEmpty())
        return true;

    ZvFileCannotConvertDlg dialog(parent);
    dialog.setFileList(names, reasons);
    dialog.exec();
    return false;
}

bool ZvVideoModel::isAllPlugInsCheckOK(QWidget *parent) const
{
    if (std::ranges::none_of(fullyCheckedRunRows(m_root.get()), lacksFinalCutCodec))
        return true;
    const QString text = tr("The selected profile in the group of Final Cut Pro requires FCP 6(or above version) "
                            "installed, otherwise the converted files will have audio only without image. If you have "
                            "installed FCP X and still appear this message, you need to install the "
                            "ProAppsQTCodecs.dmg. Please download from:%1<br />Are you sure to continue converting?")
                             .arg("<br />https://support.apple.com/downloads"_L1);
    // The message box gets plain text, so the markup is turned into real line breaks first.
    const QString plain = QTextDocumentFragment::fromHtml(text).toPlainText();
    return WkMessageBox::question(parent, tr("Conversion"), plain, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// Fills the list and the total for the run, adding to what the caller passes in. When a row fails
// or the user cancels, the result is false and both may already hold the rows handled before it,
// so they must not be used then.
bool ZvVideoModel::createConvertItemList(QList<QModelIndex> &list, double &totalSeconds, QWidget *parent,
                                         const QString &outputFolder)
{
    // An answer remembered for all files holds for one run only, so it is forgotten before the
    // first row can ask.
    setGlobalOutputConflictMethod(false, false);
    m_outputNames->beginRun();

    // The set covers the inputs of all rows, not just those that take part in the run.
    SourceFileSet sources;
    forEachRowBelow(m_root.get(), [&sources](const Item *item) {
        if (item->input())
            sources.add(*item->input());
    });
    // Every return restores the old pointer, so m_runSources does not keep pointing to the local
    // set. The guard is declared after the set and is therefore destroyed before it.
    const QScopedValueRollback<const SourceFileSet *> sourcesOfRun(m_runSources, &sources);

    // A disc can leave the drive, and with it the list, while a question is open.
    bool rowsRemoved = false;
    // The connection ends with this object. It is declared after the flag and so goes first, and
    // the lambda cannot write to a flag that is gone.
    const QObject watch;
    connect(this, &ZvVideoModel::rowsRemoved, &watch, [&rowsRemoved] { rowsRemoved = true; });

    for (Item *item : runRows(m_root.get())) {
        // The order matters: prepareConvert may open a question, during which rows can vanish. The
        // flag is read right after it, before this item or a later pointer in the list is used
        // again.
        if (!item->prepareConvert(outputFolder, parent) || rowsRemoved)
            return false;
        // The row of one of several outputs needs its path prepared, but its owner stands earlier
        // in the list and already counts it.
        if (item->itemType() == Item::Type_MediaOutput)
            continue;
        list.append(itemIndex(item));
        // The time is counted once per checked output: 600 seconds with three checked outputs add
        // 1800.
        totalSeconds += item->outputCount(true) * item->calcConvertTime();
    }
    return true;
}

// The result tells whether an answer is remembered; the overwrite flag is written in both cases
// and means something only when the result is true.
bool ZvVideoModel::useGlobalOutputConflictMethod(bool &overwrite) const
{
    overwrite = m_overwriteAll;
    return m_conflictAnswerRemembered;
}

void ZvVideoModel::setGlobalOutputConflictMethod(bool remembered, bool overwrite)
{
    m_conflictAnswerRemembered = remembered;
    m_overwriteAll = overwrite;
}
