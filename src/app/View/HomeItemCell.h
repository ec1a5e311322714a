#pragma once

#include "ui/CollectionViewCell.h"

#include <QFont>
#include <QPixmap>
#include <QSize>

#include <memory>

class KeptTextLine;

// A tool of the home grid: an icon over a title, centred as one 75-point-high block, with a hairline
// along the bottom and one on the left between neighbours. The cell paints its icon and title itself:
// a label for each, moved onto its half point, cost two widgets, a polish and a moved drawing per item
// at every open of the tab. Screen readers hear the title and can press it.
class HomeItemCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr qreal kBoxHeight = 75;
    static const QColor kHairlineColor; // RGB(231, 231, 231)
    static const QColor kTitleColor;    // RGB(57, 57, 74)

    explicit HomeItemCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);
    ~HomeItemCell() override;

    QString title() const { return m_title; }
    QPixmap icon() const { return m_icon; }
    void setTitle(const QString &title);
    void setIcon(const QPixmap &icon);

    // The icon's and the title's places in the cell's own points, each centred across the cell's exact
    // frame (so on a half point where that falls); each is drawn from the device pixel nearest its place.
    QRectF iconFrame() const { return m_iconFrame; }
    QRectF titleFrame() const { return m_titleFrame; }
    // How many times the title has been shaped: once per title, however often the cell paints.
    int titleShapings() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutBox();
    // The cell's exact frame in its own coordinates (its widget covers the frame rounded outwards).
    QRectF localFrame() const;

    QString m_title;
    QPixmap m_icon;
    QFont m_titleFont;
    // The title shaped once: the grid repaints its cells at each press and scroll.
    std::unique_ptr<KeptTextLine> m_titleLine;
    QSize m_titleSize; // the title's box at its natural size, in whole points
    QRectF m_iconFrame;
    QRectF m_titleFrame;
};
