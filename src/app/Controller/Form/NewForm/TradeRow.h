#pragma once

#include "View/TextLines.h"
#include "ui/AttributedString.h"

#include <QColor>
#include <QPixmap>
#include <QPushButton>
#include <QRectF>

#include <optional>

// A row of the wizard's industry and job lists: a white band that paints its spot, its rule and its
// texts itself (an industry's name; a job's wrapped title and its salary), at their exact places in
// points, so a row is one widget rather than four: a press repaints the held row at once, labels and
// all. A job row shows the pressed colour while it is held; an industry row never highlights.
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
    // A job's title, wrapping within the width of its box and centred in its height, as a label of
    // that box draws it: the box's whole points bound it, its drawing moved onto the box's place.
    void setTitle(const QString &title, const QFont &font, const QColor &color, const QRectF &box);
    // A job's salary, one line, left-aligned and centred in the height of its box.
    void setValue(const AttributedString &value, const QRectF &box);
    // What a label of that font, as wide as width, needs for the text wrapped in it.
    static int wrappedHeight(const QString &text, const QFont &font, int width);

    QRectF spotFrame() const { return m_spotFrame; }
    QRectF ruleFrame() const { return m_rule; }
    // The name's box in the row's points; null on a row without one.
    QRectF nameFrame() const { return m_name ? m_nameBox : QRectF(); }
    const std::optional<AttributedString> &name() const { return m_name; }
    // The title's and the salary's boxes in the row's points; null on a row without them.
    QRectF titleFrame() const { return m_title.isEmpty() ? QRectF() : m_titleBox; }
    QString title() const { return m_title; }
    QColor titleColor() const { return m_titleColor; }
    QRectF valueFrame() const { return m_value ? m_valueBox : QRectF(); }
    const std::optional<AttributedString> &value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // A row that does not highlight looks the same held: its press and release repaint nothing at once.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_highlights;
    QPixmap m_spot;
    QRectF m_spotFrame;
    QRectF m_rule;
    QColor m_ruleColor;
    std::optional<AttributedString> m_name;
    QRectF m_nameBox;
    QString m_title;
    QFont m_titleFont;
    QColor m_titleColor;
    QRectF m_titleBox;
    // Its lines kept from one paint to the next: a row is painted again in every frame a step slides
    // over it.
    TextLines m_titleLines;
    std::optional<AttributedString> m_value;
    QRectF m_valueBox;
};
