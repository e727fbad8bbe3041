/*
 * Sets up a read-only, single-selection tree without a header and filters the models it accepts.
 */
#include "editors/zveditdialogvideoview.h"

#include "model/zvvideomodel.h"

ZvEditDialogVideoView::ZvEditDialogVideoView(QWidget *parent) : QTreeView(parent)
{
    setHeaderHidden(true);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setUniformRowHeights(true);
}

void ZvEditDialogVideoView::setModel(QAbstractItemModel *model)
{
    // The cast also fails for null, so passing nullptr does not take the model away.
    if (qobject_cast<ZvVideoModel *>(model))
        QTreeView::setModel(model);
}
