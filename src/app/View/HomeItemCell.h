#pragma once

#include "ui/CollectionViewCell.h"

class QLabel;

// A tool of the home grid: an icon over a title, centred as one 75-point-high block, with a hairline
// along the bottom and one on the left between neighbours. Screen readers hear the title and can
// press it.
class HomeItemCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr qreal kBoxHeight = 75;
    static const QColor kHairlineColor; // RGB(231, 231, 231)

    explicit HomeItemCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *iconImageView() const { return m_iconImageView; }

    void setTitle(const QString &title);
    void setIcon(const QPixmap &icon);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutBox();
    // The cell's exact frame in its own coordinates (its widget covers the frame rounded outwards).
    QRectF localFrame() const;

    QLabel *m_titleLabel = nullptr;
    QLabel *m_iconImageView = nullptr;
};
