/*
 * Connects the preview to the source and output panes, turns arrow keys on a pane into steps of
 * two spin boxes, and picks the picture for a source without video, falling back to the general
 * one if the product's file does not exist.
 */
#include "editors/editpanes.h"

#include "editors/keyfilter.h"
#include "framework/wkresourcemgr.h"
#include "preview/previewtransport.h"
#include "widgetry/wkvideooperationviewer.h"

#include <QFile>
#include <QSpinBox>

void showPreviewInPanes(const PreviewTransport &transport, WkVideoOperationViewer *source,
                        WkVideoOperationViewer *output)
{
    QObject::connect(&transport, &PreviewTransport::gotSourceFrame, source, &WkVideoViewer::onUpdateVideo);
    QObject::connect(&transport, &PreviewTransport::gotRenderFrame, output, &WkVideoViewer::onUpdateVideo);
    for (WkVideoViewer *pane : {source, output})
        QObject::connect(&transport, &PreviewTransport::stopped, pane, &WkVideoViewer::clearVideo);
}

void nudgeWithArrowKeys(WkVideoOperationViewer *pane, QSpinBox *left, QSpinBox *top)
{
    filterKeys(pane, [left, top](int key) {
        const auto step = [](QSpinBox *field, int by) {
            // setValue() works on a disabled field too, hence the check. It also clamps to the
            // field's range and emits valueChanged, so a nudge reaches the same handlers as a
            // typed number.
            if (field->isEnabled())
                field->setValue(field->value() + by);
        };
        if (key == Qt::Key_Left || key == Qt::Key_Right)
            step(left, key == Qt::Key_Left ? -1 : 1);
        else if (key == Qt::Key_Up || key == Qt::Key_Down)
            step(top, key == Qt::Key_Up ? -1 : 1);
        return key != Qt::Key_Tab && key != Qt::Key_Backtab;
    });
}

QString audioPicturePath(const QString &fileName)
{
    const QString path = WkResourceMgr::productResourceRoot() + u'/' + fileName;
    return QFile::exists(path) ? path : WkResourceMgr::previewAudioPicturePath();
}
