#pragma once

#include "ui/AttributedString.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QRectF>

#include <optional>

// A row of the wizard's industry and job lists: a white band that paints its spot, its rule and (on
// an industry row) its name itself, at their exact places in points, so a row is one widget rather
// than four. A job row keeps its salary and wrapped title as labels of their own. A job row shows the
// pressed colour while it is held; an industry row never highlights.
class TradeRowButton : public QPushButton
{
    Q_OBJECT

public:
    static const QColor kPressedColor; // RGB(217, 217, 217)

    TradeRowButton(bool highlights, QWidget *parent);

    bool highlights() const { return m_highlights; }

    // The spot, at its own size from that origin.
    void setSpot(const QPixmap &spot, const QPointF &origin);
    // The rule, filled in that colour.
    void setRule(const QRectF &rule, const QColor &color);
    // The name, one line, left-aligned and centred in the height of its box.
    void setName(const AttributedString &name, const QRectF &box);

    QRectF spotFrame() const { return m_spotFrame; }
    QRectF ruleFrame() const { return m_rule; }
    // The name's box in the row's points; null on a row without one.
    QRectF nameFrame() const { return m_name ? m_nameBox : QRectF(); }
    const std::optional<AttributedString> &name() const { return m_name; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_highlights;
    QPixmap m_spot;
    QRectF m_spotFrame;
    QRectF m_rule;
    QColor m_ruleColor;
    std::optional<AttributedString> m_name;
    QRectF m_nameBox;
};
