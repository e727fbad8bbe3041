#pragma once

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

/// Accepts a drag or a drop that carries URLs, always as a copy: a move would let the sender delete the files.
inline bool acceptFileDrag(QDropEvent *event)
{
    if (!event->mimeData()->hasUrls())
        return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

/// In their order; a URL that is no local file gives an empty path.
inline QStringList droppedPaths(const QDropEvent *event)
{
    QStringList paths;
    for (const QUrl &url : event->mimeData()->urls())
        paths.append(url.toLocalFile());
    return paths;
}
