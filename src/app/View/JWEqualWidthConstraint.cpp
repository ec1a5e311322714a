/*
 * Shorthands for setting views side by side in a row: the variants differ only in which paddings
 * they take, and all reach EqualSizeLayout through the seven-argument function, so a change there
 * affects every one of them.
 */
#include "JWEqualWidthConstraint.h"

#include "EqualSizeLayout.h"

namespace JWEqualWidthConstraint {

// Left and right come before top and bottom, and the gap is last; all are plain numbers, so a
// swapped pair would compile unnoticed. Row makes the widths the shared size.
void makeEqualWidthViews(QWidget *receiver, const QList<QWidget *> &views, qreal LeftPadding, qreal RightPadding,
                         qreal TopPadding, qreal BottomPadding, qreal viewPadding)
{
    EqualSizeLayout::apply(receiver, views, EqualSizeLayout::Axis::Row,
                           {LeftPadding, RightPadding, TopPadding, BottomPadding, viewPadding});
}

void makeEqualWidthViews(QWidget *receiver, const QList<QWidget *> &views)
{
    makeEqualWidthViews(receiver, views, 0, 0, 0, 0, 0);
}

void makeEqualWidthViewsLRpadding(QWidget *receiver, const QList<QWidget *> &views, qreal LRpadding)
{
    makeEqualWidthViews(receiver, views, LRpadding, LRpadding, 0, 0, 0);
}

// A value of 8 becomes top 8 and bottom 8, while the sides and the gap stay 0.
void makeEqualWidthViewsTBpadding(QWidget *receiver, const QList<QWidget *> &views, qreal TBpadding)
{
    makeEqualWidthViews(receiver, views, 0, 0, TBpadding, TBpadding, 0);
}

void makeEqualWidthViewsViewPadding(QWidget *receiver, const QList<QWidget *> &views, qreal viewPadding)
{
    makeEqualWidthViews(receiver, views, 0, 0, 0, 0, viewPadding);
}

void makeEqualWidthViewsLRpaddingViewPadding(QWidget *receiver, const QList<QWidget *> &views, qreal LRpadding,
                                             qreal viewPadding)
{
    makeEqualWidthViews(receiver, views, LRpadding, LRpadding, 0, 0, viewPadding);
}

// With 12, 6 and 4 the call passes on 12, 12, 6, 6, 4.
void makeEqualWidthViewsLRpaddingTBpaddingViewPadding(QWidget *receiver, const QList<QWidget *> &views,
                                                      qreal LRpadding, qreal TBpadding, qreal viewPadding)
{
    makeEqualWidthViews(receiver, views, LRpadding, LRpadding, TBpadding, TBpadding, viewPadding);
}

} // namespace JWEqualWidthConstraint
