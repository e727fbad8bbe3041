#pragma once

class QWidget;

/// Each label under the root that names a control looks disabled whenever the control is.
void greyLabelsWithTheirControls(QWidget *root);
