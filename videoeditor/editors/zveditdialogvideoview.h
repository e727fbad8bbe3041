#pragma once

#include <QTreeView>

/// The edit dialog's tree of items. It shows a ZvVideoModel and ignores any other model.
class ZvEditDialogVideoView : public QTreeView
{
    Q_OBJECT

public:
    explicit ZvEditDialogVideoView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
};
