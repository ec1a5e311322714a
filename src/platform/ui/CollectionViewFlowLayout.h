#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

#include <vector>

// Places the items of a grid in lines, as the phone platform's flow layout does: each section starts
// on a new line after its top inset; items of one size go left to right with at least the
// inter-item spacing, a line's spare width spread evenly between its items (a lone item stays at the
// left), lines apart by the line spacing; the section's bottom inset follows its last line.
class CollectionViewFlowLayout
{
public:
    QSizeF itemSize{50, 50};
    qreal minimumInteritemSpacing = 10;
    qreal minimumLineSpacing = 10;
    QMarginsF sectionInset; // left, top, right, bottom

    // Frames of the items of each section (item counts given), and the height of the whole content,
    // for a grid of the given width.
    struct Result
    {
        std::vector<std::vector<QRectF>> frames;
        qreal contentHeight = 0;
    };
    Result layout(qreal width, const std::vector<int> &itemsPerSection) const;

    // How many items fit on one line of that width (at least 1).
    int itemsPerLine(qreal width) const;
};
