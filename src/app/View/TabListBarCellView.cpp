#include "TabListBarCellView.h"

#include "BarView.h"
#include "Form/PlacedLabel.h"
#include "ui/ExactPlacement.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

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

    // The bar's left edge falls on a half point when the width is odd: the name ends 20 before it and
    // the percentage starts 20 after it, each drawn where it lies.
    auto *name = new PlacedLabel(this);
    name->setObjectName(QStringLiteral("name"));
    name->setWordWrap(true);
    name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    name->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16));
    name->setTextColor(QColor(57, 57, 74));
    name->setPlainText(paramDict.value(QStringLiteral("text")).toString());
    name->setFrame(QRectF(1, 0, std::max(0.0, barLeft - 20 - 1), h));
    name->show();

    auto *percent = new PlacedLabel(this);
    percent->setObjectName(QStringLiteral("percent"));
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14));
    percent->setTextColor(QColor(0, 175, 240));
    percent->setPlainText(Strings::format(QStringLiteral("%.0f%%"), {std::round(value * 100)}));
    percent->setFrame(QRectF(barLeft + barWidth + 20, 0, percent->naturalWidth(), h));
    percent->show();
}
