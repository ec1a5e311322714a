#pragma once

#include "View/TextLines.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QColor>
#include <QFont>
#include <QWidget>

// A job's header on the personality result: a white band edged in light grey, the job's name on the
// left and its count of matching majors set to the right of the right half. The band paints both
// texts (a label each cost their making, polish and paint at every open); a screen reader reads each
// as a text of its own where it is drawn. The arrow and the press target stay widgets of their own.
class TestJobHeader : public QWidget, public PaintedItemSource
{
public:
    struct Text
    {
        QString text;
        QFont font;
        QColor colour;
    };

    // Sized to width x height: the texts are placed from that size.
    TestJobHeader(const Text &name, const Text &match, int width, int height, QWidget *parent);

    QString name() const { return m_name; }
    // In the band's points: the name's box, from 30 to 30 inside the right edge.
    QRect nameRect() const;
    // From half the width + 10, half the width - 40 wide: on a screen of odd width the count ends on a
    // half point (30 inside the right edge).
    QRectF matchFrame() const;
    const AttributedString &matchRuns() const { return m_match; }
    static constexpr Qt::Alignment kMatchAlignment = Qt::AlignRight | Qt::AlignVCenter;

    int paintedItemCount() const override { return 2; }
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QFont m_nameFont;
    QColor m_nameColour;
    AttributedString m_match;
    TextLines m_nameLines;
};
