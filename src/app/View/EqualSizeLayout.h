#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QWidget>

// Lays a list of views out in one row of equal widths (or one column of equal heights) inside their
// parent, with margins to the parent's edges and a gap between neighbours, and keeps them so when the
// parent is resized. Where the parent is too small for the margins and gaps, the views shrink to
// nothing rather than overlap the leading margin. It lives as a child of the parent.
class EqualSizeLayout : public QObject
{
    Q_OBJECT

public:
    enum class Axis { Row, Column };
    struct Margins
    {
        qreal left = 0, right = 0, top = 0, bottom = 0, gap = 0;
    };

    // Makes each view a child of receiver and lays them out; an empty list does nothing (no layout is
    // made). The views keep their order.
    static EqualSizeLayout *apply(QWidget *receiver, const QList<QWidget *> &views, Axis axis, const Margins &margins);

    // The frames of count views in a receiver of that size.
    static QList<QRectF> frames(const QSizeF &receiver, int count, Axis axis, const Margins &margins);

    void relayout();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EqualSizeLayout(QWidget *receiver, const QList<QWidget *> &views, Axis axis, const Margins &margins);

    QPointer<QWidget> m_receiver;
    QList<QPointer<QWidget>> m_views;
    Axis m_axis;
    Margins m_margins;
};
