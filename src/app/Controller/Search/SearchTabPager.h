#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>

class PagingScrollView;
class QPushButton;

// The two-tab frame of the search and catalogue pages: a row of two equal tab buttons with a divider
// between them, a sliding marker under the current one and a hairline under the row, and below it a
// horizontally paged area with one page per tab. The marker follows the pages at half their speed
// while they move between the two; a tab button or the pages coming to rest report which tab is wanted.
class SearchTabPager : public QWidget
{
    Q_OBJECT

public:
    struct Style
    {
        int rowHeight = 38;
        int markerHeight = 3;
        int gapBelowRow = 8;
        QFont titleFont;
        // Titles coloured by the current tab; when false both keep `titleColor`.
        bool colourCurrentTitle = true;
        QColor titleColor = QColor(202, 200, 212);
        QColor currentTitleColor = QColor(0, 175, 240);
    };

    SearchTabPager(const QString &leftTitle, const QString &rightTitle, const Style &style, QWidget *parent = nullptr);

    QPushButton *leftButton() const;
    QPushButton *rightButton() const;
    QWidget *selectedFlagView() const;
    PagingScrollView *mainScrollView() const;
    QWidget *leftPage() const;
    QWidget *rightPage() const;

    // Colours the titles for the current tab and scrolls the pages to it.
    void showTab(bool left, bool animated);
    // The marker's left edge for a pages offset x (0 to the pager's width).
    int markerLeftFor(int offset) const;
    // The divider between the tab buttons and the line under the row, half a point each, as drawn.
    QRectF dividerRect() const;
    QRectF hairlineRect() const;
    // The colour the left or right title is drawn in, as the current tab stands.
    QColor titleColor(bool left) const;

signals:
    void leftTapped();
    void rightTapped();
    // The pages came to rest after a drag: 0 the left page, 1 the right one.
    void restedOnPage(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutViews();
    void trackMarker(int offset);

    Style m_style;
    QPushButton *m_leftButton = nullptr;
    QPushButton *m_rightButton = nullptr;
    QWidget *m_marker = nullptr;
    PagingScrollView *m_pager = nullptr;
    QWidget *m_leftPage = nullptr;
    QWidget *m_rightPage = nullptr;
    bool m_left = true;
};
