#pragma once

#include <QFont>
#include <QSize>
#include <QSizeF>
#include <QString>

class QLabel;

// The box a label measures a text in (QFontMetrics::boundingRect in a 2000-point square with the
// flags), measured once for the program for each text, font and flags: the home screens' tools and
// rows measured the same fixed titles again, each laid out anew, at every open.
namespace MeasuredLabelText {

QSize size(const QFont &font, const QString &text, int flags = 0);
// The width of the text's rect as ToolsUtil::getTextRect measures it within that width (words wrapped),
// kept for the program in the same way: the score home's rows measure their few titles so at each open.
qreal textRectWidth(const QFont &font, const QString &text, qreal width);
// The whole rect's size so measured, kept with the width: a list's rows measure the names they wrap
// at each open of their screen.
QSizeF textRectSize(const QFont &font, const QString &text, qreal width);
// The label's size hint, kept for every label of the same text, font, alignment and margins: a label
// made anew with a text measured before is not laid out again to be sized.
QSize sizeHint(const QLabel &label);
// How many texts have been measured (not found kept): tests.
int measurementsForTesting();

} // namespace MeasuredLabelText
