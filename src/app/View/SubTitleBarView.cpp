#include "SubTitleBarView.h"

#include "ColumnGeometry.h"
#include "ui/Fonts.h"

#include <QPainter>

SubTitleBarView::SubTitleBarView(QWidget *parent) : BaseCustomView(parent) {}

void SubTitleBarView::loadSubviews()
{
    // The bar is laid out several times while it is built and placed; the same fields at the same
    // size give the same places.
    const Built built{titleArr, isShouldNotShowArrow, size()};
    if (m_built && *m_built == built)
        return;
    m_built = built;
    static const QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14);
    const int n = int(titleArr.size());
    const qreal firstWidth = n > 0 ? QFontMetricsF(font).horizontalAdvance(titleArr.first()) + 2 : 0;
    // The bar is inset in its cell; a last column of three ends on the cell's right edge, over the rows'.
    const qreal cellRight = parentWidget() ? parentWidget()->width() - x() : width();
    const QList<QRectF> frames = ColumnGeometry::frames(n, width(), height(), isShouldNotShowArrow,
                                                        ColumnGeometry::kLeft, firstWidth, cellRight);
    m_columns.clear();
    for (int i = 0; i < n; ++i)
        m_columns << ColumnText{ColumnGeometry::pixelFrame(frames.at(i)), titleArr.at(i), font, QColor(181, 181, 181),
                                ColumnGeometry::alignment(i, n)};
    paintedItemsChanged(this);
    update();
}

void SubTitleBarView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (const ColumnText &column : std::as_const(m_columns))
        column.paint(p);
}
