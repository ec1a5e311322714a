#include "TabListBarCellView.h"

#include "BarView.h"
#include "ui/ExactPlacement.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QLabel>

#include <cmath>

TabListBarCellView::TabListBarCellView(QWidget *parent) : BaseCustomView(parent) {}

void TabListBarCellView::loadSubviews()
{
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const double value = NumberText::doubleOf(paramDict.value(QStringLiteral("value")));
    const qreal w = width(), h = height();

    auto *bar = new BarView(this);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setTrackColor(QColor(246, 246, 246));
    bar->setCornerRadius(2);
    bar->setRatio(value);
    const qreal barWidth = Screen::width() / 375.0 * 120;
    const qreal barLeft = w / 2 + 10 - barWidth / 2;
    ExactPlacement::place(bar, QRectF(barLeft, (h - 6) / 2, barWidth, 6)); // on a half point when the width is odd
    bar->show();

    auto *name = new QLabel(paramDict.value(QStringLiteral("text")).toString(), this);
    name->setObjectName(QStringLiteral("name"));
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    name->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16));
    QPalette palette = name->palette();
    palette.setColor(QPalette::WindowText, QColor(57, 57, 74));
    name->setPalette(palette);
    name->setGeometry(QRectF(1, 0, std::max(0.0, barLeft - 20 - 1), h).toRect());
    name->show();

    auto *percent = new QLabel(Strings::format(QStringLiteral("%.0f%%"), {std::round(value * 100)}), this);
    percent->setObjectName(QStringLiteral("percent"));
    percent->setTextFormat(Qt::PlainText);
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14));
    palette.setColor(QPalette::WindowText, QColor(0, 175, 240));
    percent->setPalette(palette);
    percent->adjustSize();
    percent->setGeometry(int(std::round(barLeft + barWidth + 20)), 0, percent->width(), int(h));
    percent->show();
}
