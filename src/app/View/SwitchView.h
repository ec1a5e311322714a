#pragma once

#include "BaseCustomView.h"
#include "ui/KeptTextLine.h"
#include "ui/PaintedItems.h"

#include <QColor>
#include <QList>
#include <QStringList>

#include <memory>

class PaintedItemInput;
class SwitchViewDelegate;

// The row of equal-width tab titles with a sliding blue underline that heads the information pages.
// It marks the tapped tab and reports every tap (also on the tab already chosen) to its delegate;
// the page swaps its own content. One view paints the titles, the underline and the bottom line: a
// widget per tab would cost its making, polishing and painting on every page that opens. Screen
// readers still meet a page-tab list of page tabs, each named by its title, selected while chosen and
// pressed to tap it. The strip takes the keyboard once: Tab and Backtab walk through its tabs before
// leaving it, Left and Right move too, Space, Enter and Return tap the tab the keyboard is on. At most
// 99 tabs.
class SwitchView : public BaseCustomView, public PaintedItemSource
{
    Q_OBJECT

public:
    static const QColor kChosenColor;
    static const QColor kFirstIdleColor; // unchosen titles before the first tap
    static const QColor kIdleColor;      // unchosen titles after it

    explicit SwitchView(QWidget *parent = nullptr);
    explicit SwitchView(const QRect &frame, QWidget *parent = nullptr);

    QStringList itemArr() const;
    void setItemArr(const QStringList &items);
    SwitchViewDelegate *delegate() const;
    void setDelegate(SwitchViewDelegate *delegate);

    // Builds the tabs, the underline and the bottom line; call once, after setting the titles.
    void loadSubviews() override;

    int tabCount() const { return int(m_tabs.size()); }
    // The tab's equal share of the width in whole points, in the strip's coordinates: a tap there taps
    // the tab. Empty when there is no such tab.
    QRect tabRect(int index) const;
    // The tab's exact share of the width, where its title is centred (on a strip of odd width it ends
    // between pixels). Empty when there is no such tab.
    QRectF tabFrame(int index) const;
    // Where the underline is drawn, in the strip's coordinates (centred under its tab's exact share of
    // the width, so it may lie on half points); empty when there are no tabs.
    QRectF underlineRect() const { return m_underlineRect; }
    QColor titleColor(int index) const;
    // The tab the keyboard is on (-1 before there are tabs).
    int keyboardTab() const;

    // A tap on the tab: it becomes the chosen one and the delegate hears of it (nothing happens for an
    // index that is no tab).
    void clickItem(int index);

    // PaintedItemSource
    int paintedItemCount() const override { return tabCount(); }
    QRect paintedItemRect(int index) const override { return tabRect(index); }
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int) const override { return QAccessible::PageTab; }
    QAccessible::State paintedItemState(int index) const override;
    int paintedItemFocus() const override { return keyboardTab(); }
    QStringList paintedItemActions(int index) const override;
    void doPaintedItemAction(int index, const QString &action) override;
    QAccessible::Role paintedViewRole() const override { return QAccessible::PageTabList; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Tab
    {
        QString title;
        QColor color;
        // The title's line, shaped once for the program (the same few titles come back with every
        // page) and drawn as often as the strip paints.
        std::shared_ptr<KeptTextLine> line;
        QRect rect;   // its share in whole points: taps, focus and screen readers
        QRectF frame; // its exact share (a quarter of 375 is 93.75): the title is centred in it
    };

    void init();
    void layoutTabs();

    QStringList m_itemArr;
    SwitchViewDelegate *m_delegate = nullptr;
    QList<Tab> m_tabs;
    bool m_built = false;
    QRectF m_underlineRect;
    int m_underlineUnder = 0; // the chosen tab
    PaintedItemInput *m_input = nullptr; // taps and the keyboard
};
