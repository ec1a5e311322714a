#pragma once

#include "View/TextLines.h"
#include "ui/AttributedString.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>

#include <memory>
#include <optional>

class QPainter;

// A row of the wizard's industry and job lists, painted by the list: a white band with its spot, its
// rule and its texts (an industry's name; a job's wrapped title and its salary), at their exact places
// in the row's points. A job row shows the pressed colour while it is held; an industry row never
// highlights.
class TradeRow
{
public:
    static const QColor kPressedColor; // RGB(217, 217, 217)

    explicit TradeRow(bool highlights = false) : m_highlights(highlights) {}

    bool highlights() const { return m_highlights; }

    // What a screen reader reads: the row's name, and what it says of it besides.
    void setSpoken(const QString &name, const QString &description = QString());
    QString spokenName() const { return m_spokenName; }
    QString spokenDescription() const { return m_spokenDescription; }
    // Where the row's band lies in the list, from its top: whole points, as wide as the list.
    void setBand(int top, int height) { m_top = top; m_height = height; }
    int top() const { return m_top; }
    int height() const { return m_height; }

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

    // Paints the row with its top left at the painter's origin, `width` points wide; held: a press is
    // on it.
    void paint(QPainter &p, int width, bool held);

private:
    bool m_highlights;
    QString m_spokenName;
    QString m_spokenDescription;
    int m_top = 0;
    int m_height = 0;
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
    // Made at the first paint of a title; held apart so that rows move into the list.
    std::unique_ptr<TextLines> m_titleLines;
    std::optional<AttributedString> m_value;
    QRectF m_valueBox;
};
