#pragma once

#include "ui/PaintedItems.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>

// The letters of a personality type in a row of coloured circles, each letter's name under its
// circle in the letter's colour. The row paints them all; a screen reader reaches each circle and
// each name as a text of its own, in reading order (a letter, then its name).
class TestLettersView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    struct Letter
    {
        QString letter;
        QString name;
        QColor colour;
    };
    static constexpr qreal kCircle = 32;
    static constexpr qreal kStep = 44;
    static constexpr qreal kNameWidth = 44;
    static constexpr qreal kNameHeight = 32;

    // firstLeft: the first circle's left edge in the view's points, which may be a half point;
    // nameTop: the names' top under the circles' (which start at the view's top).
    TestLettersView(const QList<Letter> &letters, qreal firstLeft, qreal nameTop, QWidget *parent = nullptr);

    const QList<Letter> &letters() const { return m_letters; }
    // In the view's points.
    QRectF circleRect(int index) const;
    QRectF nameRect(int index) const;

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Letter> m_letters;
    qreal m_firstLeft;
    qreal m_nameTop;
};
