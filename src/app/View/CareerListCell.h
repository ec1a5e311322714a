#pragma once

#include "Form/PlacedLabel.h"
#include "ui/TableViewCell.h"

#include <QVariantMap>

class ExactImageView;
class ExactProgressBar;
class QLabel;
class QProgressBar;

// A row of the career list: a white card with the career's name and trade, and at the right the
// value of the list's condition: the salary with its caption (1), a ratio as a percent with a bar
// (2 and 3), or an arrow (4, the collected list).
class CareerListCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 80;
    static constexpr int kCardHeight = 75;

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

    PlacedLabel *nameLabel() const { return m_nameLabel; }
    PlacedLabel *tradeLabel() const { return m_tradeLabel; }
    PlacedLabel *salaryLabel() const { return m_salaryLabel; }
    PlacedLabel *captionLabel() const { return m_captionLabel; }
    PlacedLabel *ratioLabel() const { return m_ratioLabel; }
    QProgressBar *progressView() const;
    QWidget *arrowView() const;
    // The card in the cell's points.
    QRectF cardRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();

    int m_conditionIndex = 1;
    qreal m_cardLeft = 0;
    qreal m_cardWidth = -1;   // -1: the cell's width
    qreal m_screenWidth = -1; // -1: the cell's width
    PlacedLabel *m_nameLabel = nullptr;
    PlacedLabel *m_tradeLabel = nullptr;
    PlacedLabel *m_salaryLabel = nullptr;
    PlacedLabel *m_captionLabel = nullptr;
    PlacedLabel *m_ratioLabel = nullptr;
    ExactProgressBar *m_progressView = nullptr;
    ExactImageView *m_arrowView = nullptr;
    // The texts' natural sizes, measured when configured.
    QSizeF m_tradeSize;
    QSizeF m_salarySize;
    QSizeF m_captionSize;
    QSizeF m_ratioSize;
};
