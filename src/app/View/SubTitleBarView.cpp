#include "SubTitleBarView.h"

#include "ColumnGeometry.h"
#include "ui/Fonts.h"

#include <QLabel>

SubTitleBarView::SubTitleBarView(QWidget *parent) : BaseCustomView(parent) {}

void SubTitleBarView::loadSubviews()
{
    // The bar is laid out several times while it is built and placed; the same fields at the same
    // size give the same labels.
    const Built built{titleArr, isShouldNotShowArrow, size()};
    if (m_built && *m_built == built)
        return;
    m_built = built;
    qDeleteAll(findChildren<QLabel *>(Qt::FindDirectChildrenOnly));
    const QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14);
    const int n = int(titleArr.size());
    const qreal firstWidth = n > 0 ? QFontMetricsF(font).horizontalAdvance(titleArr.first()) + 2 : 0;
    const QList<QRectF> frames = ColumnGeometry::frames(n, width(), height(), isShouldNotShowArrow,
                                                        ColumnGeometry::kLeft, firstWidth);
    for (int i = 0; i < n; ++i) {
        auto *label = new QLabel(titleArr.at(i), this);
        label->setObjectName(QStringLiteral("column%1").arg(i));
        label->setProperty("tag", i);
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(181, 181, 181));
        label->setPalette(palette);
        label->setAlignment(ColumnGeometry::alignment(i, n));
        label->setGeometry(ColumnGeometry::pixelFrame(frames.at(i)));
        label->show();
    }
}
