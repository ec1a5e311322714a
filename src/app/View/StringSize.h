#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>

// Text measuring of the menu family: with a limit of (0, 0) the text's natural one-line size in the
// font; otherwise the size of its bounding rectangle wrapped within the limit (line height from the
// font's leading), the height cut at the limit as a truncated last line would be. The line-break
// mode is accepted and not used.
class StringSize
{
public:
    StringSize() = delete;

    static QSizeF textSizeWithFont(const QString &text, const QFont &font, const QSizeF &constrainedToSize,
                                   int lineBreakMode = 0);
};
