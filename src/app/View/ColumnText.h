#pragma once

#include "TextLines.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRect>
#include <QRectF>
#include <QString>

// One text of a row of columns as the row paints it: its column's frame, the text, its face and
// colour and how it sits in the frame. It is drawn as a plain label of that frame draws its text:
// clipped to the frame, tabs expanded, left to right.
struct ColumnText
{
    QRect rect;
    QString text;
    QFont font;
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The frame when it falls between pixels (a bar placed at a half point); rect is then the
    // pixels it covers, and the text is drawn in this frame.
    QRectF frame;

    void paint(QPainter &painter) const
    {
        if (text.isEmpty() || rect.isEmpty())
            return;
        painter.setFont(font);
        painter.setPen(color);
        // From lines kept laid out: rows are painted in every frame of their screen's open, and the
        // painter's own drawing lays the text out again each time.
        static TextLines lines;
        lines.draw(&painter, frame.isNull() ? QRectF(rect) : frame, int(alignment) | Qt::TextExpandTabs | Qt::TextForceLeftToRight,
                   text);
    }
    bool operator==(const ColumnText &) const = default;
};
