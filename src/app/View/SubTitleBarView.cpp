#include "SubTitleBarView.h"

#include "ColumnGeometry.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"

#include <QPainter>

SubTitleBarView::SubTitleBarView(QWidget *parent) : BaseCustomView(parent) {}

void SubTitleBarView::loadSubviews()
{
    // The bar is laid out several times while it is built and placed; the same fields at the same
    // size give the same places.
    // The bar may lie at a half point of its cell: its titles are placed from that exact frame.
    const QRectF drawn = ExactPlacement::drawnRect(this);
    const Built built{titleArr, isShouldNotShowArrow, drawn};
    if (m_built && *m_built == built)
        return;
    m_built = built;
    static const QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14);
    const int n = int(titleArr.size());
    const qreal firstWidth = n > 0 ? QFontMetricsF(font).horizontalAdvance(titleArr.first()) + 2 : 0;
    // The bar is inset in its cell; a last column of three ends on the cell's right edge, over the rows'.
    const qreal cellRight = parentWidget() ? parentWidget()->width() - ExactPlacement::frame(this).x() : drawn.width();
    const QList<QRectF> frames = ColumnGeometry::frames(n, drawn.width(), drawn.height(), isShouldNotShowArrow,
                                                        ColumnGeometry::kLeft, firstWidth, cellRight);
    m_columns.clear();
    for (int i = 0; i < n; ++i) {
        const QRectF frame = frames.at(i).translated(drawn.topLeft());
        m_columns << ColumnText{frame.toAlignedRect(), titleArr.at(i), font, QColor(181, 181, 181),
                                ColumnGeometry::alignment(i, n), frame};
    }
    paintedItemsChanged(this);
    update();
}

void SubTitleBarView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const ColumnText &column : std::as_const(m_columns))
        column.paint(p);
}
