#pragma once

#include "model/zvvideomodel.h"

/// Null for an invalid index, and for one of another kind of model.
inline ZvVideoModelItem *itemOfIndex(const QModelIndex &index)
{
    const auto *model = qobject_cast<const ZvVideoModel *>(index.model());
    return model ? model->itemByModelIndex(index) : nullptr;
}

/// The output whose frame a preview of the item takes: its first, or else its parent's. May be null.
inline const COOutput *previewedOutput(const ZvVideoModelItem &item)
{
    const ZvVideoModelItem *owner = item.outputCount(false) > 0 ? &item : item.parentItem();
    return owner ? owner->output(0, false) : nullptr;
}
