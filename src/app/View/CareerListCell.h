#pragma once

#include "ui/TableViewCell.h"

#include <QVariantMap>

class AttributedLabel;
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

    // Round-half-up of ratio x 100: the shown percent and the bar's fill.
    static int percentForRatio(double ratio);
    // The caption format filled with the percent of the ratio.
    static QString ratioText(const QString &rightText, double ratio);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *tradeLabel() const { return m_tradeLabel; }
    QLabel *salaryLabel() const { return m_salaryLabel; }
    QLabel *captionLabel() const { return m_captionLabel; }
    AttributedLabel *ratioLabel() const { return m_ratioLabel; }
    QProgressBar *progressView() const { return m_progressView; }
    QLabel *arrowView() const { return m_arrowView; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeParts();

    int m_conditionIndex = 1;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_tradeLabel = nullptr;
    QLabel *m_salaryLabel = nullptr;
    QLabel *m_captionLabel = nullptr;
    AttributedLabel *m_ratioLabel = nullptr;
    QProgressBar *m_progressView = nullptr;
    QLabel *m_arrowView = nullptr;
};
