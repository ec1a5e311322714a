#pragma once

#include "ui/AttributedString.h"

#include <QFont>
#include <QPixmap>
#include <QRectF>

class QPainter;

// One column of the me tab's counter row: icon, title and count. A count of "0" shows a single
// blank; the count can be hidden (signed out). The row lays each column out from its exact frame (a
// quarter of the row less 3, rarely whole points) and paints it there: a button widget for each
// column cost its making, reparenting, polish, show and paint at every open. Screen readers hear the
// column as one button named by its title and count (the row gives it that item).
class CollectCountColumn
{
public:
    CollectCountColumn(const QString &title, const QString &iconName);

    // Whether what the column shows or reads changed.
    bool setCount(const QString &count);
    bool setCountHidden(bool hidden);
    // The count as shown (" " for none) and whether it shows.
    QString countText() const { return m_count.string(); }
    bool isCountShown() const { return !m_countHidden; }
    QString title() const { return m_titleText; }
    // The title, and the count after it while one shows.
    QString accessibleName() const;

    // The row's font, which the texts take with their own sizes.
    void setFont(const QFont &font);
    // Lays the parts out from the column's exact frame in the row's points.
    void place(const QRectF &frame);
    // In the row's points.
    QRectF frame() const { return m_frame; }
    QRectF iconRect() const { return QRectF(m_iconOrigin, m_icon.deviceIndependentSize()); }
    QRectF titleRect() const { return m_titleRect; }
    QRectF countRect() const { return m_countRect; }

    // Icon, title and count, with a ring while the keyboard is on the column.
    void paint(QPainter &painter, bool keyboardOn) const;

private:
    void makeCountRun();

    QPixmap m_icon;
    QFont m_font;
    QString m_titleText;
    QString m_countString = QStringLiteral(" ");
    AttributedString m_title;
    AttributedString m_count;
    QRectF m_frame;
    QPointF m_iconOrigin;
    QRectF m_titleRect;
    QRectF m_countRect;
    bool m_countHidden = false;
};
