#pragma once

#include "ui/AttributedString.h"
#include "ui/TableViewCell.h"

#include <QPixmap>
#include <QVariantMap>

// A row of the career list: a white card with the career's name and trade, and at the right the
// value of the list's condition: the salary with its caption (1), a ratio as a percent with a bar
// (2 and 3), or an arrow (4, the collected list). The row paints them all itself: a label or bar
// view for each part cost its making, polish and paint for every row at each open. Screen readers
// read the row by its name (its texts joined).
class CareerListCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 80;
    static constexpr int kCardHeight = 75;

    // The texts a row may show.
    enum class Part { Name, Trade, Salary, Caption, Ratio };

    explicit CareerListCell(QWidget *parent = nullptr);

    // rightText: the caption (1) or the format of the percent (2, 3).
    void configure(const QVariantMap &row, int conditionIndex, const QString &rightText);
    // Where the card lies across the cell (a table on a half point covers the whole points around
    // it) and the width of the screen's view, which the name's width and the value's right edge
    // follow. Until given, the card fills the cell and the screen is as wide as the cell.
    void setCardPlace(qreal left, qreal width, qreal screenWidth);

    // Round-half-up of ratio x 100: the shown percent and the bar's fill.
    static int percentForRatio(double ratio);
    // The caption format filled with the percent of the ratio.
    static QString ratioText(const QString &rightText, double ratio);

    // Whether the row shows that text: name and trade always, the salary and its caption on the
    // salary list (1), the ratio on the ratio lists (2, 3).
    bool shows(Part part) const;
    // The text as drawn: its string, fonts and colours (empty when the row does not show it).
    const AttributedString &runs(Part part) const;
    QString text(Part part) const { return runs(part).string(); }
    // Its box in the cell's points (null when the row does not show it).
    QRectF frame(Part part) const;
    // The ratio bar's fill, 0-100, and where it lies (-1 and null without a bar).
    int barValue() const { return m_barValue; }
    QRectF barRect() const;
    // The collected list's arrow (null without one).
    QRectF arrowRect() const;
    // The card in the cell's points.
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Text
    {
        AttributedString runs;
        QRectF frame;
        bool shown = false;
    };
    Text &part(Part which) { return m_texts[int(which)]; }
    const Text &part(Part which) const { return m_texts[int(which)]; }
    void placeParts();

    int m_conditionIndex = 1;
    qreal m_cardLeft = 0;
    qreal m_cardWidth = -1;   // -1: the cell's width
    qreal m_screenWidth = -1; // -1: the cell's width
    Text m_texts[5];
    // The texts' natural sizes, measured when configured.
    QSizeF m_sizes[5];
    int m_barValue = -1;
    QRectF m_bar;
    QPixmap m_arrow;
    QRectF m_arrowRect;
};
