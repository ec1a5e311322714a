#pragma once

#include "ui/AttributedString.h"

#include <QPixmap>
#include <QPushButton>
#include <QRectF>

// One column of the me tab's counter row: icon, title and count, pressable as one button. A count of
// "0" shows a single blank; the count can be hidden (signed out). Placed with ExactPlacement, it lays
// its parts out from its exact frame and paints them there itself: a widget for each part cost
// their making, polish and paint for every column at each open, and screen readers hear the column
// as one button named by its title and count anyway.
class CollectCountColumn : public QPushButton
{
    Q_OBJECT

public:
    CollectCountColumn(const QString &title, const QString &iconName, QWidget *parent = nullptr);

    void setCount(const QString &count);
    void setCountHidden(bool hidden);
    // The count as shown (" " for none) and whether it shows.
    QString countText() const { return m_count.string(); }
    bool isCountShown() const { return !m_countHidden; }
    QString title() const;
    // Where the parts are drawn, in the column's points.
    QRectF iconRect() const { return QRectF(m_iconOrigin, m_icon.deviceIndependentSize()); }
    QRectF titleRect() const { return m_titleRect; }
    QRectF countRect() const { return m_countRect; }
    // Lays the parts out from the column's exact frame (a quarter of the row less 3, rarely whole
    // points); the row calls it after placing the column.
    void placeParts();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateAccessibleName();
    // The texts in the column's own font with their sizes and colours.
    void makeRuns();
    void makeCountRun();

    QPixmap m_icon;
    QPointF m_iconOrigin;
    QString m_titleText;
    QString m_countString;
    AttributedString m_title;
    AttributedString m_count;
    QRectF m_titleRect;
    QRectF m_countRect;
    bool m_countHidden = false;
};
