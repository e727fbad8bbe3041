#pragma once

#include <QString>

class PreviewTransport;
class QSpinBox;
class WkVideoOperationViewer;

// What both editors do with their two panes, the source's and the output's.

/// The panes show the preview's frames, and go blank when it stops.
void showPreviewInPanes(const PreviewTransport &transport, WkVideoOperationViewer *source,
                        WkVideoOperationViewer *output);

/// The arrow keys on the pane step these fields. Other keys, but for Tab, do nothing there.
void nudgeWithArrowKeys(WkVideoOperationViewer *pane, QSpinBox *left, QSpinBox *top);

/// The product's picture of that name for a source without video, or else the general one.
QString audioPicturePath(const QString &fileName);
