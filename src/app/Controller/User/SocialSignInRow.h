#pragma once

#include "ui/PaintedItems.h"

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <functional>

class PaintedItemInput;

// The other ways to sign in (QQ, Weibo) under the sign-in form: one view paints their pictures at
// their exact places, which lie on half points, in the pixels an icon button moved there painted. A
// button each cost its making, polish, show and a picture taken of it to move it at every open.
// Screen readers still meet a button per picture, named and pressed by its press action; the pointer
// presses a picture as it pressed its button, the row takes the keyboard once (Tab and Backtab walk
// through its pictures, Space, Enter and Return press the one the keyboard is on) and each picture
// shows its name as its tip.
class SocialSignInRow : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit SocialSignInRow(QWidget *parent = nullptr);

    // A picture at its own size, its name, and what a press of it does.
    void addButton(const QPixmap &picture, const QString &name, std::function<void()> press);
    int buttonCount() const { return int(m_buttons.size()); }
    QSizeF buttonSize(int index) const;
    // The pictures' top-left corners in the parent, in points; the row is placed over all of them.
    void placeButtons(const QList<QPointF> &origins);
    // Where the picture is drawn, in the parent's points.
    QRectF buttonFrame(int index) const;
    // Where it is hit and announced, in the row: the whole points nearest its frame, as a moved
    // button's place.
    QRect buttonRect(int index) const;
    // What a tap on it does.
    void pressButton(int index);
    // The picture the keyboard is on, -1 for none.
    int keyboardButton() const;

    // PaintedItemSource
    int paintedItemCount() const override { return buttonCount(); }
    QRect paintedItemRect(int index) const override { return buttonRect(index); }
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::Button; }
    int paintedItemFocus() const override { return keyboardButton(); }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Button
    {
        QPixmap picture;
        QString name;
        std::function<void()> press;
        QRectF frame; // in the parent's points
        QRect hit;    // in the parent's whole points
    };

    int buttonAt(const QPoint &point) const;

    QList<Button> m_buttons;
    PaintedItemInput *m_input = nullptr;
};
