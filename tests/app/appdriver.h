#pragma once

#include "listpage/zvvideoform.h"
#include "model/zvvideomodel.h"
#include "shell/mainwindow.h"
#include "shell/mainwindowbase.h"
#include "support/dialogdriver.h"
#include "view/zvvideoview.h"

/// The application's real window, shown and active, with a fresh destination folder, and the
/// things that a user does to it.
class AppDriver
{
public:
    AppDriver();

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return child<T>(&frame, name);
    }
    MainWindow *window() const { return find<MainWindow>("MainWindow"); }
    ZvVideoForm *page() const { return find<ZvVideoForm>("zvVideoForm"); }
    ZvVideoView *view() const { return find<ZvVideoView>("zvVideoView"); }
    ZvVideoModel *model() const { return page()->videoModel(); }
    ZvVideoModelItem *item(int row) const { return model()->itemByModelIndex(model()->index(row, 0)); }
    /// Of the top-level rows.
    QStringList names() const;

    /// Drops the files on the window and waits until they are loaded.
    void drop(const QStringList &paths);
    void beginDrop(const QStringList &paths);
    void waitUntilLoaded() const;
    void select(const QList<int> &rows) const;
    void click(const QString &button) const;
    /// As its menu decides when it opens.
    bool isOffered(const QString &action) const;
    void trigger(const QString &action) const;
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void chooseProfile(const QString &name) const;

    QString output(const QString &name) const { return destination + u'/' + name; }

    const QString destination;
    MainWindowBase frame;
    DialogDriver dialogs;
};
