#pragma once

#include <QList>

class QWidget;

// A column of views of equal height inside receiver (which becomes their parent): margins to its edges
// and a gap between neighbours; unnamed margins are 0.
namespace JWEqualHeightConstraint {

void makeEqualHeightViews(QWidget *receiver, const QList<QWidget *> &views, qreal LeftPadding, qreal RightPadding,
                         qreal TopPadding, qreal BottomPadding, qreal viewPadding);
void makeEqualHeightViews(QWidget *receiver, const QList<QWidget *> &views);
void makeEqualHeightViewsLRpadding(QWidget *receiver, const QList<QWidget *> &views, qreal LRpadding);
void makeEqualHeightViewsTBpadding(QWidget *receiver, const QList<QWidget *> &views, qreal TBpadding);
void makeEqualHeightViewsViewPadding(QWidget *receiver, const QList<QWidget *> &views, qreal viewPadding);
void makeEqualHeightViewsLRpaddingViewPadding(QWidget *receiver, const QList<QWidget *> &views, qreal LRpadding,
                                             qreal viewPadding);
void makeEqualHeightViewsLRpaddingTBpaddingViewPadding(QWidget *receiver, const QList<QWidget *> &views,
                                                      qreal LRpadding, qreal TBpadding, qreal viewPadding);

} // namespace JWEqualHeightConstraint
