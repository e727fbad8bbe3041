/*
 * Runs the options dialog and fits it to the product and the machine. The constructor adds a box
 * for each processor, moves the general page into a scroll area, fills in the texts, and then
 * hides what the product does not offer. Texts set in code all go through retranslateItems, which
 * serves both the start and a later change of language. Settings are written by accept, and by
 * reject when the user agrees to save.
 */
#include "shell/optiondialog.h"

#include "framework/framework.h"
#include "framework/wkproductinfo.h"
#include "framework/wkresourcemgr.h"
#include "import/dvdloadingmode.h"
#include "mediabridge/mediabridge.h"
#include "shell/folderfield.h"
#include "shell/links.h"
#include "shell/product.h"
#include "shell/settings.h"
#include "system/desktopservice.h"
#include "ui_optiondialog.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {

/// More columns where there are more rows than that.
constexpr int processorRows = 4;
// The least number of columns, even for few processors.
constexpr int processorColumns = 4;
// This and the dialog width are multiplied by the zoom factor before use.
constexpr int labelWidth = 100;
constexpr int dialogWidth = 580;
/// Of a window whose decorations are not known yet.
constexpr int titleBarRoom = 34;

/// Replaces the entries and keeps the choice.
void setEntries(QComboBox *box, const QList<std::pair<QString, QVariant>> &entries)
{
    // The choice is kept by position, so the entries have to come in the same order in every
    // language. An empty box reports -1, which becomes 0, so the first filling selects the first
    // entry.
    const int current = std::max(box->currentIndex(), 0);
    box->clear();
    for (const auto &[text, value] : entries)
        box->addItem(text, value);
    box->setCurrentIndex(current);
}

/// Asks for all the room of its contents, and scrolls them on a screen that is too small for them.
class FittingScrollArea : public QScrollArea
{
public:
    QSize sizeHint() const override { return widget()->sizeHint(); }
    QSize minimumSizeHint() const override
    {
        // The horizontal bar is switched off, so the width must always hold the contents and the
        // vertical bar. Only the height may shrink, down to what a plain scroll area needs.
        return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width(),
                QScrollArea::minimumSizeHint().height()};
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // QScrollArea watches its widget by itself, so no filter is installed here. The call is
        // queued because the contents have not yet handled the request at this point and would
        // still report their old size.
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(this, &FittingScrollArea::makeRoom, Qt::QueuedConnection);
        return QScrollArea::eventFilter(watched, event);
    }

private:
    /// The contents learn their size only after the window has been placed: it grows as far as the screen lets it.
    void makeRoom()
    {
        updateGeometry();
        QWidget *frame = window();
        // The height that is scrolled out of sight: contents of 600 in a viewport of 500 give 100.
        const int missing = widget()->sizeHint().height() - viewport()->height();
        if (missing <= 0 || !frame->screen())
            return;
        const QRect room = frame->screen()->availableGeometry();
        // Before the window has its decorations the two heights are equal, and the assumed room is
        // used instead.
        const int decorations = std::max(frame->frameGeometry().height() - frame->height(), titleBarRoom);
        // On a screen with 768 free and 34 for decorations, a window of 700 that lacks 100 gets
        // 734, not 800.
        const int height = std::min(frame->height() + missing, room.height() - decorations);
        // The window only ever grows here, so a height that the user chose is not reduced.
        if (height <= frame->height())
            return;
        QRect place = frame->geometry();
        place.setHeight(height);
        // Moves the window just far enough to fit. QRect::bottom() is the last row inside, hence
        // the 1. The limit on the height above keeps the lower bound from passing the upper one,
        // which std::clamp requires; in the example both are 34.
        place.moveTop(std::clamp(place.top(), room.top() + decorations, room.bottom() + 1 - height));
        frame->setGeometry(place);
    }
};

/// Moves what the page holds into a scroll area.
void makeScrollable(QWidget *page)
{
    auto *contents = new QWidget;
    // setLayout takes the layout away from the page, along with the widgets in it, and so frees
    // the page for the new layout below.
    contents->setLayout(page->layout());
    auto *area = new FittingScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(contents);
    // Has to follow setWidget, which turns the filling on. Without it the page's background would
    // be covered.
    contents->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins({});
    layout->addWidget(area);
}

} // namespace

OptionDialog::OptionDialog(QWidget *parent) : WkDialogBase(parent), m_ui(std::make_unique<Ui::OptionDialog>())
{
    m_ui->setupUi(this);
    Framework::customStyleNoEtchWin8(m_ui->wkDialogExClient);
    const Ui::OptionDialog &ui = *m_ui;

    // Comes before the page is made scrollable and the texts are set, so that the new boxes move
    // with the layout and get their captions.
    createProcessorBoxes();
    makeScrollable(ui.pageGeneral);
    retranslateItems();
    ui.buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);
    applyProductSwitches();
    setUpDvdPage();

    const double zoom = WkResourceMgr::getZoomDPI();
    // The size hint is right only once the style's font has been applied.
    ui.label_3->ensurePolished();
    // At a zoom of 1.5 the labels get 150, or more if the text of label_3 needs it. One width for
    // all five lines up the fields beside them.
    const int widestLabel = std::max(static_cast<int>(zoom * labelWidth), ui.label_3->sizeHint().width());
    for (QLabel *label : {ui.label, ui.label_2, ui.label_3, ui.label_4, ui.label_5})
        label->setMinimumWidth(widestLabel);
    // Wider where there are many processors.
    ensurePolished();
    setMinimumWidth(std::max(static_cast<int>(zoom * dialogWidth), minimumSizeHint().width()));

    connect(ui.btnOutputFolderBrowse, &QPushButton::clicked, this, &OptionDialog::onOutputFolderBrowseClicked);
    connect(ui.btnOutputFolderOpen, &QPushButton::clicked, this, &OptionDialog::onOutputFolderOpenClicked);
    connect(ui.btnSnapshotFolderBrowse, &QPushButton::clicked, this, &OptionDialog::onSnapshotFolderBrowseClicked);
    connect(ui.btnSnapshotFolderOpen, &QPushButton::clicked, this, &OptionDialog::onSnapshotFolderOpenClicked);
    connect(ui.chkAutoUpdate, &QCheckBox::stateChanged, this, &OptionDialog::onChkAutoUpdateStateChanged);
    connect(ui.buttonBox, &QDialogButtonBox::clicked, this, &OptionDialog::onButtonBoxClicked);
    for (QLabel *label : {ui.lblCUDALogo, ui.lblCUDALink, ui.lblATILogo, ui.lblATILink})
        openLinksOf(label);

    postCreateDerivedDialog(true, false, nullptr);
}

OptionDialog::~OptionDialog() = default;

// The first box comes from the form, the others are created here and named after it. All go into
// m_processorBoxes in processor order, so the position in the list is the processor's number.
void OptionDialog::createProcessorBoxes()
{
    const int count = maskedProcessorCount();
    // The division rounds up: 12 processors need 3 columns and get the minimum of 4, while 32 get
    // 8 columns in 4 rows.
    const int columns = std::max(processorColumns, (count + processorRows - 1) / processorRows);
    m_processorBoxes.append(m_ui->chkCPUAffinity0);
    for (int i = 1; i < count; ++i) {
        auto *box = new QCheckBox(m_ui->groupBoxCPU);
        box->setObjectName(QString("chkCPUAffinity%1").arg(i));
        // Fills row by row: with 4 columns, box 9 goes to row 2, column 1, both counted from 0.
        m_ui->layoutCPUAffinity->addWidget(box, i / columns, i % columns);
        // Chained to the box before it, so the Tab key follows the numbers.
        setTabOrder(m_processorBoxes.last(), box);
        m_processorBoxes.append(box);
    }
    for (QCheckBox *box : std::as_const(m_processorBoxes))
        connect(box, &QCheckBox::stateChanged, this, &OptionDialog::onCUPAffinityStateChanged);
}

void OptionDialog::applyProductSwitches()
{
    const Ui::OptionDialog &ui = *m_ui;
    const Product product;
    // removeTab does not delete the page, so its controls can still be used, as setUpDvdPage does
    // right after this.
    if (!product.dvdInput)
        ui.tabWidget->removeTab(ui.tabWidget->indexOf(ui.pageDVD));
    ui.groupConversionDone->setVisible(WkProductInfo::isSwitchOn("showConversionDoneControls"));
    ui.groupBoxCPU->setVisible(WkProductInfo::isSwitchOn("showCPUAccelControls"));
    ui.groupUpdateSetting->setVisible(WkProductInfo::isSupportAutoUpdate() && WkProductInfo::isUpdateEnabled());

    // With neither kind offered the whole group goes, and the controls in it need no setting.
    if (!product.cudaControls && !product.atiControls) {
        ui.grpCUDASetting->hide();
        return;
    }
    ui.chkCUDAFlag->setVisible(product.cudaControls);
    ui.lblCUDALogo->setVisible(product.cudaControls);
    // The link also needs an address to lead to; the logo is shown without one.
    ui.lblCUDALink->setVisible(product.cudaControls && !WkProductInfo::extendParam("aboutCUDAUrl").isEmpty());
    // The product decides what is visible, the system what can be ticked.
    ui.chkCUDAFlag->setEnabled(MediaBridge::isCUDASystemSupported());
    ui.chkATIFlag->setVisible(product.atiControls);
    ui.lblATILogo->setVisible(product.atiControls);
    ui.lblATILink->setVisible(product.atiControls && !WkProductInfo::extendParam("aboutATIUrl").isEmpty());
    ui.chkATIFlag->setEnabled(MediaBridge::isATISystemSupported());
}

void OptionDialog::setUpDvdPage()
{
    const Ui::OptionDialog &ui = *m_ui;
    m_dvdModeQuestionOffered = WkProductInfo::isSwitchOn("isShowDVDLodeModeDlg");
    ui.chkBoxShowModeSel->setVisible(m_dvdModeQuestionOffered);

    // Of the four radio buttons only one pair is used: deep and fast when the modes differ by
    // depth, otherwise navigator and parser. Each button is stored with the mode it stands for.
    const DvdModeChoices modes = DvdModeChoices::ofProduct();
    m_defaultDvdChoice = {modes.byDepth ? ui.rBtnDeepMode : ui.rBtnNavigatorMode, modes.recommended};
    m_otherDvdChoice = {modes.byDepth ? ui.rBtnFastMode : ui.rBtnParserMode, modes.alternative};
    for (QRadioButton *button : {ui.rBtnNavigatorMode, ui.rBtnParserMode, ui.rBtnDeepMode, ui.rBtnFastMode})
        button->setVisible(button == m_defaultDvdChoice.button || button == m_otherDvdChoice.button);
}

void OptionDialog::retranslateItems()
{
    // The data beside each text does not depend on the language, so it can be stored while the
    // text changes.
    setEntries(m_ui->cmbSnapshotType, {{"JPEG", "JPEG"}, {"PNG", "PNG"}, {"BMP", "BMP"}});
    setEntries(m_ui->cmbConvertionDoneAction,
               {{tr("No Action"), doneActionNone}, {tr("Shut Down"), doneActionShutDown}});
    setEntries(m_ui->cmbUpdateInterval, {{tr("Every Day"), 1}, {tr("Every Week"), 7}, {tr("Every Month"), 30}});
    // Starts at 1 because the text of the first box belongs to the form.
    for (int i = 1; i < m_processorBoxes.size(); ++i)
        m_processorBoxes[i]->setText(tr("CPU %1").arg(i));
    updateGpuLinks();
}

void OptionDialog::setLinkFontColor(const QColor &color)
{
    m_linkColor = color;
    updateGpuLinks();
}

void OptionDialog::updateGpuLinks()
{
    // Both values are escaped, since an ampersand or a quote would break the markup. A colour is
    // written into the link only once setLinkFontColor has supplied a valid one; until then
    // linkMarkup decides the look.
    const auto update = [this](QLabel *logo, const QString &logoMarkup, QLabel *link, const QString &address) {
        logo->setText(logoMarkup.arg(address.toHtmlEscaped(), WkResourceMgr::productResourceRoot().toHtmlEscaped()));
        link->setText(m_linkColor.isValid() ? QString("<a href=\"%1\" style=\"color:%2\">%3</a>")
                                                  .arg(address.toHtmlEscaped(), m_linkColor.name(), tr("Learn more..."))
                                            : linkMarkup(address, tr("Learn more...")));
    };
    update(m_ui->lblCUDALogo, "<a href=\"%1\"><img src=\"%2/about_cuda.png\" /></a>", m_ui->lblCUDALink,
           WkProductInfo::extendParam("aboutCUDAUrl"));
    update(m_ui->lblATILogo, "<a href=\"%1\"><img src=\"%2/about_ati.png\" /></a>", m_ui->lblATILink,
           WkProductInfo::extendParam("aboutATIUrl"));
}

bool OptionDialog::setOutputFolder(const QString &path)
{
    return offerFolder(m_ui->editOutputFolder, path, tr("\"%1\" is not writable, please select another one."));
}

void OptionDialog::onOutputFolderBrowseClicked()
{
    // Goes through setOutputFolder, so a browsed folder and one set from outside are treated
    // alike.
    setOutputFolder(askForFolder(this, tr("Select Output Folder"), m_ui->editOutputFolder->text()));
}

void OptionDialog::onOutputFolderOpenClicked()
{
    DesktopService::instance().openFolder(m_ui->editOutputFolder->text());
}

void OptionDialog::onSnapshotFolderBrowseClicked()
{
    browseForFolder(m_ui->editSnapshotFolder, tr("Select Snapshot Folder"),
                    tr("\"%1\" is not writable, Please select another one."));
}

void OptionDialog::onSnapshotFolderOpenClicked()
{
    DesktopService::instance().openFolder(m_ui->editSnapshotFolder->text());
}

void OptionDialog::onCUPAffinityStateChanged(int /*state*/)
{
    // Clearing the last box leaves an empty mask, so that box is ticked again and at least one
    // processor remains. Ticking it calls this slot once more, which then finds a mask that is not
    // 0 and stops.
    if (auto *box = qobject_cast<QCheckBox *>(sender()); box && cpuAffinityMask() == 0)
        box->setChecked(true);
}

void OptionDialog::onChkAutoUpdateStateChanged(int state)
{
    m_ui->cmbUpdateInterval->setEnabled(state == Qt::Checked);
}

void OptionDialog::onButtonBoxClicked(QAbstractButton *button)
{
    // The signal comes for every button of the box, and only this one is handled here.
    if (m_ui->buttonBox->standardButton(button) == QDialogButtonBox::RestoreDefaults)
        restoreDefaults();
}

void OptionDialog::accept()
{
    // Saved before the base class closes the dialog.
    saveSettings();
    WkDialogBase::accept();
}

void OptionDialog::reject()
{
    // Yes saves and closes, No closes without saving, and Cancel keeps the dialog open.
    const QMessageBox::StandardButton answer = askSaveChanges();
    if (answer == QMessageBox::Yes)
        saveSettings();
    if (answer != QMessageBox::Cancel)
        WkDialogBase::reject();
}

void OptionDialog::changeEvent(QEvent *event)
{
    WkDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // The form's texts come first, so that those set in code have the last word.
        m_ui->retranslateUi(this);
        retranslateItems();
    }
}
