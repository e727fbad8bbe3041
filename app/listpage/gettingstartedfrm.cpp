/*
 * Shows tips that suit what the product can do, and takes dropped files. The constructor picks the
 * visible rows once through chooseRows; a drop has to pass acceptFileDrag before its paths go out
 * with fileDropped.
 */
#include "listpage/gettingstartedfrm.h"

#include "framework/filedrop.h"
#include "shell/product.h"
#include "ui_gettingstartedfrm.h"

GettingStartedFrm::GettingStartedFrm(QWidget *parent) : QFrame(parent), m_ui(std::make_unique<Ui::GettingStartedFrm>())
{
    m_ui->setupUi(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptDrops(true);
    chooseRows();
    // They only picture the real buttons.
    for (QToolButton *button : findChildren<QToolButton *>())
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
}

GettingStartedFrm::~GettingStartedFrm() = default;

void GettingStartedFrm::chooseRows()
{
    const Ui::GettingStartedFrm &ui = *m_ui;
    const Product product;
    ui.lblCUDALogo->setVisible(product.cudaControls);
    ui.lblATILogo->setVisible(product.atiControls);

    if (product.inputKinds() > 0) {
        // The first tip depends on the kinds of input: video with DVD shows only the media note,
        // Blu-ray alone only frmBDNote1. With no input kind at all these rows stay as the form has
        // them.
        const bool discs = product.dvdInput || product.bdInput;
        ui.frmVideoNote1->setVisible(!discs);
        ui.frmDVDNote1->setVisible(!product.videoInput && product.dvdInput);
        ui.frmBDNote1->setVisible(!product.videoInput && !product.dvdInput);
        ui.frmMediaNote1->setVisible(product.videoInput && discs);
    }

    // Both edit notes need editing; isPlainAudioConverter decides which of the two is shown.
    ui.frmEditNote->setVisible(product.editing && !product.isPlainAudioConverter());
    ui.frmEditNote1->setVisible(product.editing && product.isPlainAudioConverter());
    ui.frmHaveEdit3->setVisible(product.editing);
    ui.frmHaveEdit4->setVisible(product.editing);
    ui.frmNoEdit2->setVisible(!product.editing);
    ui.frmNoEdit3->setVisible(!product.editing);
}

void GettingStartedFrm::dragEnterEvent(QDragEnterEvent *event)
{
    acceptFileDrag(event);
}

void GettingStartedFrm::dragMoveEvent(QDragMoveEvent *event)
{
    acceptFileDrag(event);
}

void GettingStartedFrm::dropEvent(QDropEvent *event)
{
    // The signal goes out only for a drop that was accepted.
    if (acceptFileDrag(event))
        emit fileDropped(droppedPaths(event));
}

void GettingStartedFrm::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}
