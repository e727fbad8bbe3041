#pragma once

#include <QTextDocument>

/// The tool tip that shows the text as it is, also when it looks like markup.
inline QString plainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text) : text;
}
