#pragma once

#include "ui/KeptTextLine.h"
#include "ui/TableViewCell.h"

#include <QPixmap>

class QPainter;
class QStyle;

// A row of the me tab and the settings screen: an optional icon at the left, the title beside it and,
// when set, a small grey value text at the right (the settings screen's version). The row paints
// them itself: a label each, coloured by a style sheet, cost their making, polish and paint on every
// open.
class UserItemCell : public TableViewCell
{
    Q_OBJECT

public:
    static const QColor kTitleColor;
    static const QColor kDetailColor;

    explicit UserItemCell(const QString &title, const QString &iconName = {}, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setDetailText(const QString &text);
    QString detailText() const { return m_detail; }

    // Where the texts and the icon are drawn, in the row's points.
    QRect titleRect() const;
    QRect detailRect() const;
    QRect iconRect() const;

    // The icon, title and value of a row of that size, drawn as the row draws them (the painter at
    // the row's top left): views that paint such rows themselves draw them through this.
    static void paintContent(QPainter &painter, const QSize &size, const QString &title, const QString &detail,
                             const QPixmap &icon, KeptTextLine &titleLine, const QStyle *style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_detail;
    QPixmap m_icon;
    // The title, shaped once and kept: a row repaints with every press and scroll.
    KeptTextLine m_titleLine;
};
