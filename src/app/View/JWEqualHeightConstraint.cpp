/*
 * Shorthands for stacking views in a column: each variant fills in the paddings it does not name
 * with 0 and ends in the seven-argument function, the one place that calls EqualSizeLayout.
 */
#include "JWEqualHeightConstraint.h"

#include "EqualSizeLayout.h"

namespace JWEqualHeightConstraint {

// The braces are positional: left, right, top, bottom, then the gap. Column is the axis the views
// follow one another on, which makes their heights the shared size.
void makeEqualHeightViews(QWidget *receiver, const QList<QWidget *> &views, qreal LeftPadding, qreal RightPadding,
                         qreal TopPadding, qreal BottomPadding, qreal viewPadding)
{
    EqualSizeLayout::apply(receiver, views, EqualSizeLayout::Axis::Column,
                           {LeftPadding, RightPadding, TopPadding, BottomPadding, viewPadding});
}

void makeEqualHeightViews(QWidget *receiver, const QList<QWidget *> &views)
{
    makeEqualHeightViews(receiver, views, 0, 0, 0, 0, 0);
}

// One value serves both sides: 15 becomes left 15 and right 15, with top, bottom and gap 0.
void makeEqualHeightViewsLRpadding(QWidget *receiver, const QList<QWidget *> &views, qreal LRpadding)
{
    makeEqualHeightViews(receiver, views, LRpadding, LRpadding, 0, 0, 0);
}

void makeEqualHeightViewsTBpadding(QWidget *receiver, const QList<QWidget *> &views, qreal TBpadding)
{
    makeEqualHeightViews(receiver, views, 0, 0, TBpadding, TBpadding, 0);
}

void makeEqualHeightViewsViewPadding(QWidget *receiver, const QList<QWidget *> &views, qreal viewPadding)
{
    makeEqualHeightViews(receiver, views, 0, 0, 0, 0, viewPadding);
}

void makeEqualHeightViewsLRpaddingViewPadding(QWidget *receiver, const QList<QWidget *> &views, qreal LRpadding,
                                             qreal viewPadding)
{
    makeEqualHeightViews(receiver, views, LRpadding, LRpadding, 0, 0, viewPadding);
}

// With 15, 10 and 5 the call passes on 15, 15, 10, 10, 5.
void makeEqualHeightViewsLRpaddingTBpaddingViewPadding(QWidget *receiver, const QList<QWidget *> &views,
                                                      qreal LRpadding, qreal TBpadding, qreal viewPadding)
{
    makeEqualHeightViews(receiver, views, LRpadding, LRpadding, TBpadding, TBpadding, viewPadding);
}

} // namespace JWEqualHeightConstraint
