#pragma once

#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QWidget>

class PagingScrollView;
class PaintedItemInput;

// The two-tab frame of the search and catalogue pages: a row of two equal tabs with a divider between
// them, a sliding marker under the current one and a hairline under the row, and below it a
// horizontally paged area with one page per tab. The marker follows the pages at half their speed
// while they move between the two; a tab tapped or the pages coming to rest report which tab is wanted.
// The pager paints the tabs and the marker itself, no widget for each; screen readers meet each tab as
// a page tab of its own (named by its title, selected while current, pressed to tap it), and the
// keyboard reaches them as it reached two buttons: Tab and Backtab walk through both, Left and Right
// move, Space, Enter and Return tap.
// The paged area is made when it is first wanted: asked for, turned to the right tab, the keyboard on
// the tabs (its next stop), the pointer over the pager (a drag may follow) or a screen reader at work.
// Before a search it holds nothing to show, and most opens of the search are typed and left.
class SearchTabPager : public QWidget, public PaintedItemSource, private QAccessible::ActivationObserver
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
    ~SearchTabPager() override;

    // The paged area and its pages, made on the first call.
    PagingScrollView *mainScrollView();
    QWidget *leftPage();
    QWidget *rightPage();
    bool hasPages() const { return m_pager != nullptr; }
    // Whether a press on `widget` at `pos` (in its coordinates) lands on the paged area, made or not.
    bool isOnPages(const QWidget *widget, const QPointF &pos) const;

    // Colours the titles for the current tab and scrolls the pages to it.
    void showTab(bool left, bool animated);
    bool isLeftShown() const { return m_left; }
    // The tab's share of the row in whole points, in the pager's coordinates: a tap there taps it.
    QRect tabRect(bool left) const;
    QString tabTitle(bool left) const;
    // A tap on the tab, as a person's: the screen hears of it (also for the current tab).
    void tapTab(bool left);
    // The marker's left edge for a pages offset x (0 to the pager's width), and where it is drawn now.
    int markerLeftFor(int offset) const;
    QRect markerRect() const;
    // The divider between the tabs and the line under the row, half a point each, as drawn.
    QRectF dividerRect() const;
    QRectF hairlineRect() const;
    // The colour the left or right title is drawn in, as the current tab stands.
    QColor titleColor(bool left) const;
    // The tab the keyboard is on: 0 the left one, 1 the right one.
    int keyboardTab() const;

    // PaintedItemSource: the two tabs, left then right.
    int paintedItemCount() const override { return 2; }
    QRect paintedItemRect(int index) const override { return tabRect(index == 0); }
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::PageTab; }
    QAccessible::State paintedItemState(int index) const override;
    int paintedItemFocus() const override { return keyboardTab(); }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;

signals:
    void leftTapped();
    void rightTapped();
    // The pages came to rest after a drag: 0 the left page, 1 the right one.
    void restedOnPage(int page);
    // The pages' x offset changed (past either end too).
    void pagesScrolled(int x);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void makePages();
    void placePages();
    int pagesTop() const;
    void layoutViews();
    void trackMarker(int offset);

    Style m_style;
    QString m_titles[2];
    KeptTextLine m_titleLines[2]; // shaped once, drawn at every paint
    PagingScrollView *m_pager = nullptr;
    QWidget *m_leftPage = nullptr;
    QWidget *m_rightPage = nullptr;
    int m_markerLeft = 0;
    bool m_left = true;
    PaintedItemInput *m_input = nullptr; // taps and the keyboard on the tabs
};
