/*
 * Turns a grid width and the item count of each section into item frames and a total height,
 * keeping nothing between calls. layout() takes the line capacity from itemsPerLine() and carries
 * one running y through the sections, so the frames lie in the coordinates of the whole content.
 */
#include "CollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>

int CollectionViewFlowLayout::itemsPerLine(qreal width) const
{
    const qreal avail = width - sectionInset.left() - sectionInset.right();
    // Items without width go one to a line, which also avoids dividing by zero when the spacing is
    // 0 as well.
    if (itemSize.width() <= 0)
        return 1;
    // n items need n * w + (n - 1) * s; a tiny tolerance keeps exact fits.
    const qreal n = (avail + minimumInteritemSpacing + 1e-6) / (itemSize.width() + minimumInteritemSpacing);
    // With 320 available, items 100 wide and spacing 10, 330 / 110 gives 3. A grid narrower than
    // one item still gets 1, because layout() divides by this result.
    return std::max(1, int(std::floor(n)));
}

CollectionViewFlowLayout::Result CollectionViewFlowLayout::layout(qreal width,
                                                                  const std::vector<int> &itemsPerSection) const
{
    Result result;
    const int perLine = itemsPerLine(width);
    const qreal avail = width - sectionInset.left() - sectionInset.right();
    qreal y = 0;
    for (const int count : itemsPerSection) {
        std::vector<QRectF> frames;
        y += sectionInset.top();
        // Rounds up: 7 items at 3 per line make (7 + 2) / 3 = 3 lines. An empty section has no
        // lines but still adds its insets and an empty list, so frames stays indexed by section.
        const int lines = count > 0 ? (count + perLine - 1) / perLine : 0;
        for (int line = 0; line < lines; ++line) {
            const int first = line * perLine;
            const int inLine = std::min(perLine, count - first);
            qreal gap = minimumInteritemSpacing;
            if (inLine > 1)
                gap = std::max(minimumInteritemSpacing, (avail - inLine * itemSize.width()) / (inLine - 1));
            for (int i = 0; i < inLine; ++i)
                frames.emplace_back(sectionInset.left() + i * (itemSize.width() + gap), y, itemSize.width(),
                                    itemSize.height());
            y += itemSize.height();
            if (line + 1 < lines)
                y += minimumLineSpacing;
        }
        y += sectionInset.bottom();
        result.frames.push_back(std::move(frames));
    }
    result.contentHeight = y;
    return result;
}
