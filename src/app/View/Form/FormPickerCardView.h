#pragma once

#include "View/Form/FormCardView.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QList>
#include <QPixmap>
#include <QRectF>

// A picker's card with its texts and pictures painted in it, each part named and placed in the
// card's points (half points kept): a widget for each would cost a label or an image view per part
// in every row. Screen readers read each text as static text, in the order the parts were added.
class FormPickerCardView : public FormCardView, public PaintedItemSource
{
    Q_OBJECT

public:
    FormPickerCardView(qreal cornerRadius, const QColor &borderColor, QWidget *parent = nullptr);

    // The card's own size in points (the widget covers the whole points around it).
    QSizeF cardSize() const;

    // A text at a box of the card, drawn on one line (maxLines 1) or wrapped at the box's width
    // (0), left-aligned and centred in the box's height.
    void addText(const QString &name, const AttributedString &runs, const QRectF &box, int maxLines = 1);
    // A picture drawn smoothed into a box of the card (a null one draws nothing until it is set).
    void addPicture(const QString &name, const QPixmap &picture, const QRectF &box);
    void setPicture(const QString &name, const QPixmap &picture);

    bool hasPart(const QString &name) const { return find(name) != nullptr; }
    // Where a part is drawn, in the view's own points (null for no such part).
    QRectF partRect(const QString &name) const;
    // Where a part lies in the card's points.
    QRectF partBox(const QString &name) const;
    AttributedString partText(const QString &name) const;
    QPixmap partPicture(const QString &name) const;

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Part
    {
        QString name;
        QRectF box; // in the card's points
        AttributedString text;
        QPixmap picture;
        bool isText = false;
        int maxLines = 1;
    };

    const Part *find(const QString &name) const;
    // The view's own points of a box of the card.
    QRectF inView(const QRectF &box) const;
    const Part *textAt(int index) const;

    QList<Part> m_parts;
};
