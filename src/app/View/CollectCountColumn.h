#pragma once

#include "Form/PlacedLabel.h"

#include <QPushButton>

class ExactImageView;

// One column of the me tab's counter row: icon, title and count, pressable as one button. A count of
// "0" shows a single blank; the count can be hidden (signed out). Placed with ExactPlacement, it lays
// its parts out from its exact frame.
class CollectCountColumn : public QPushButton
{
    Q_OBJECT

public:
    CollectCountColumn(const QString &title, const QString &iconName, QWidget *parent = nullptr);

    void setCount(const QString &count);
    void setCountHidden(bool hidden);
    PlacedLabel *countLabel() const { return m_countLabel; }
    QString title() const;
    // Lays the parts out from the column's exact frame (a quarter of the row less 3, rarely whole
    // points); the row calls it after placing the column.
    void placeParts();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateAccessibleName();


    ExactImageView *m_iconView = nullptr;
    PlacedLabel *m_titleLabel = nullptr;
    PlacedLabel *m_countLabel = nullptr;
};
