#pragma once

#include <QList>

class QWidget;

// A row of views of equal width inside receiver (which becomes their parent): margins to its edges
// and a gap between neighbours; unnamed margins are 0.
namespace JWEqualWidthConstraint {

void makeEqualWidthViews(QWidget *receiver, const QList<QWidget *> &views, qreal LeftPadding, qreal RightPadding,
                         qreal TopPadding, qreal BottomPadding, qreal viewPadding);
void makeEqualWidthViews(QWidget *receiver, const QList<QWidget *> &views);
void makeEqualWidthViewsLRpadding(QWidget *receiver, const QList<QWidget *> &views, qreal LRpadding);
void makeEqualWidthViewsTBpadding(QWidget *receiver, const QList<QWidget *> &views, qreal TBpadding);
void makeEqualWidthViewsViewPadding(QWidget *receiver, const QList<QWidget *> &views, qreal viewPadding);
void makeEqualWidthViewsLRpaddingViewPadding(QWidget *receiver, const QList<QWidget *> &views, qreal LRpadding,
                                             qreal viewPadding);
void makeEqualWidthViewsLRpaddingTBpaddingViewPadding(QWidget *receiver, const QList<QWidget *> &views,
                                                      qreal LRpadding, qreal TBpadding, qreal viewPadding);

} // namespace JWEqualWidthConstraint
