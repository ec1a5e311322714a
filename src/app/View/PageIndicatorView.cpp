/*
 * Shows the current page as one coloured bar among grey ones, each bar a child widget filled from
 * its palette. initUI must come before switchPage, which does nothing while pageCount is 0. The
 * child list is the only record of the bars, so any other direct child widget would be laid out
 * and coloured as one.
 */
#include "PageIndicatorView.h"

#include "foundation/Strings.h"

#include <QAccessible>
#include <QPalette>

const QColor PageIndicatorView::kCurrentColor(0, 170, 240);
const QColor PageIndicatorView::kOtherColor(223, 223, 223);

PageIndicatorView::PageIndicatorView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageIndicatorView"));
}

void PageIndicatorView::initUI()
{
    pageCount = 3;
    itemWidth = 12;
    itemHeight = 2;
    itemMargin = 6;
    for (int i = 0; i < pageCount; ++i) {
        auto *bar = new QWidget(this);
        bar->setProperty("tag", i);
        // A plain child widget paints no ground by itself; without this the palette colour would
        // not show.
        bar->setAutoFillBackground(true);
        colourBar(bar, i == 0);
        // Needed when the indicator is already visible, as children added then start hidden.
        bar->show();
    }
    m_current = 0;
    layoutBars();
    updateAccessibleName();
}

void PageIndicatorView::switchPage(int index)
{
    if (pageCount < 1)
        return;
    const QList<QWidget *> all = bars();
    for (int i = 0; i < pageCount && i < all.size(); ++i)
        colourBar(all.at(i), i == index);
    // An index outside the pages is kept as -1: switchPage(3) with three pages greys every bar,
    // and the name gives the count alone.
    m_current = index >= 0 && index < pageCount ? index : -1;
    updateAccessibleName();
}

QList<QWidget *> PageIndicatorView::bars() const
{
    return findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void PageIndicatorView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutBars();
}

void PageIndicatorView::layoutBars()
{
    // Each bar stands right of the one before it, with the margin between; all as high as the indicator.
    qreal x = 0;
    for (QWidget *bar : bars()) {
        // Rounds each place from the unrounded sum, so fractions do not build up. Widths of 12 and
        // margins of 6 give 0, 18 and 36.
        bar->setGeometry(qRound(x), 0, qRound(itemWidth), height());
        x += itemWidth + itemMargin;
    }
}

void PageIndicatorView::colourBar(QWidget *bar, bool current)
{
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, current ? kCurrentColor : kOtherColor);
    bar->setPalette(pal);
}

void PageIndicatorView::updateAccessibleName()
{
    // Read out as "step n of three"; no current bar reads as the count alone.
    const QString name = m_current >= 0
                             ? Strings::localizedFormat(QStringLiteral("page_indicator_current"),
                                                        {m_current + 1, pageCount})
                             : Strings::localizedFormat(QStringLiteral("page_indicator_count"), {pageCount});
    if (name == accessibleName())
        return;
    setAccessibleName(name);
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
