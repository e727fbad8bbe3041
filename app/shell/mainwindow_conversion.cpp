// The Convert command of the main window.

#include "shell/mainwindow.h"

#include "conversion/recasterdlg.h"
#include "framework/clockformat.h"
#include "framework/wkmainwindowbase.h"
#include "framework/wkmessagebox.h"
#include "framework/wkproductinfo.h"
#include "framework/wksingleinstance.h"
#include "model/zvvideomodel.h"
#include "system/machine.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QTimer>

#include <cmath>
#include <vector>

namespace {

// 1048576 bytes, the unit in which checkDiskSpace compares both sides.
constexpr double megabyte = 1 << 20;
// Headroom on top of the estimate, which leaves out all but the streams' bit rates.
constexpr double spareMegabytes = 2;

/// Of the item's first checked output.
double estimatedBytes(const ZvVideoModelItem &item)
{
    // An item without a checked output adds nothing to the estimate.
    const COOutput *output = item.output(0, true);
    if (!output)
        return 0;

    // The first call passes no buffer and only learns the count, the second fills the vector made
    // to that size.
    std::vector<CIInput> inputs(item.inputList(nullptr, 0));
    item.inputList(inputs.data(), static_cast<int>(inputs.size()));
    double seconds = 0;
    // The fraction is dropped after each addition, not once at the end: lengths of 10.6 and 5.7
    // give 10, then 15.
    for (const CIInput &input : inputs)
        seconds = std::trunc(seconds + input.trimLength);
    // Bits become whole bytes per second before the multiplication: 1500000 and 128000 bits give
    // 203500 bytes, so 15 seconds need 3052500. The cast makes the sum a double as well.
    return seconds * std::trunc((double(output->videoBitRate) + output->audioBitRate) / 8);
}

} // namespace

// Each check can end the command before the progress dialog is shown. The order matters: the
// destination is read only after the focus change, and the space is measured only for a run list
// that was built.
void MainWindow::onPrepareConvertStart()
{
    // A click gives the button no focus, which would leave a name that is being typed out of the run.
    m_ui->btnConvert->setFocus(Qt::OtherFocusReason);

    ZvVideoForm *page = m_ui->zvVideoForm;
    if (!page->canPerformConvert()) {
        WkMessageBox::information(this, tr("Conversion"),
                                  page->rowCount() == 0 ? tr("Please add file(s).")
                                                        : tr("Please check file(s) to convert."));
        return;
    }
    // Ends without a message of its own, unlike the check above.
    if (!page->isAllItemsConvertable())
        return;

    page->stopPreview();
    const QString folder = m_ui->editDestination->text();
    QDir().mkpath(folder);

    RecasterDlg dialog;
    dialog.setOutputFolder(folder);
    dialog.setWindowTitle(WkProductInfo::productName());

    QList<QModelIndex> runList;
    double totalSeconds = 0;
    if (page->createConvertItemList(folder, runList, totalSeconds) && checkDiskSpace(folder, runList))
        runConversion(dialog, runList, totalSeconds);
}

bool MainWindow::checkDiskSpace(const QString &outputFolder, const QList<QModelIndex> &runList)
{
    // Unknown free space does not stop the run.
    const std::optional<Machine::DiskSpace> space = Machine::diskSpace(outputFolder);
    if (!space)
        return true;

    double needed = 0;
    for (const QModelIndex &index : runList)
        needed += estimatedBytes(*m_ui->zvVideoForm->videoModel()->itemByModelIndex(index));
    // Both sides are cut to whole megabytes first. An estimate of 100.9 asks for 102, so 102.0
    // free passes and 101.9 brings up the question.
    if (std::floor(double(space->freeBytes) / megabyte) >= std::floor(needed / megabyte) + spareMegabytes)
        return true;

    return WkMessageBox::question(this, WkProductInfo::productName(),
                                  tr("%1 Disk space may be inadequate,Are you sure to continue?").arg(space->drive),
                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void MainWindow::runConversion(RecasterDlg &dialog, const QList<QModelIndex> &runList, double totalSeconds)
{
    // One switch for both directions, so that whatever the start of a run changes is changed back
    // at its end.
    const auto setConverting = [this, &dialog](bool converting) {
        m_converting = converting;
        emit stateConvertChanged(converting);
        if (m_frame)
            m_frame->setMainWindowInteractionEnabled(!converting);
        window()->setVisible(!converting);
        // The dialog belongs to the caller and dies soon after the run, so the pointer has to go
        // back to the window before that.
        WkSingleInstance::instance()->setTopLevelWidget(converting ? &dialog : window());
    };

    setConverting(true);
    dialog.setModel(m_ui->zvVideoForm->videoModel());
    dialog.setTotalLength(wholeSeconds(totalSeconds));
    dialog.setItems(runList);
    dialog.adjuestDlgSizeAndShow(window());
    dialog.startConvert();
    dialog.exec();

    // Discs that left during the run were only noted. The timer fires from the event loop, after
    // m_converting has been cleared below.
    QTimer::singleShot(1, this, &MainWindow::postConvertRemoveDiscItems);
    setConverting(false);
}
