#pragma once

#include <QColor>
#include <QWidget>

// A row of short bars, one per page, the current one blue. initUI always makes three bars of 12 x 2
// with 6 between them (48 wide), whatever was set before; the owner sizes and places the indicator
// first, 2 high, and calls initUI once. The i-th child is the i-th bar.
class PageIndicatorView : public QWidget
{
    Q_OBJECT

public:
    static const QColor kCurrentColor;
    static const QColor kOtherColor;

    explicit PageIndicatorView(QWidget *parent = nullptr);

    int pageCount = 0;
    qreal itemWidth = 0;
    qreal itemHeight = 0;
    qreal itemMargin = 0;

    void initUI();
    // Colours the bar of that index as current and every other as not; an index out of range leaves
    // every bar grey.
    void switchPage(int index);

    QList<QWidget *> bars() const;
    int currentPage() const { return m_current; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutBars();
    void colourBar(QWidget *bar, bool current);
    void updateAccessibleName();

    int m_current = -1;
};
