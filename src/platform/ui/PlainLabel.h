#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// A label of plain text (a server's text is never read as markup) in one font and colour over a
// clear background, as the cards and rows draw their texts.
class PlainLabel
{
public:
    PlainLabel() = delete;

    static QLabel *create(QWidget *parent, const QString &text, const QFont &font, const QColor &color);
    // The same, sized to its text.
    static QLabel *sized(QWidget *parent, const QString &text, const QFont &font, const QColor &color);
    // Colours a label's text over a clear background with its palette, not a style sheet: a sheet
    // sends every polish of the label, and of what it holds, through the style-sheet machinery, which
    // costs many times more when a screen makes its rows.
    static void setColor(QLabel *label, const QColor &color);
};
