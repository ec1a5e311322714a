#pragma once

#include "BaseCustomView.h"

#include <QColor>
#include <QStringList>

class QPushButton;
class SwitchViewDelegate;

// The row of equal-width tab titles with a sliding blue underline that heads the information pages.
// It marks the tapped tab and reports every tap (also on the tab already chosen) to its delegate;
// the page swaps its own content. Tabs are buttons tagged by index, at most 99 of them. The underline
// and the bottom line are painted by the strip itself: nothing presses or reads them, so they cost
// no widget of their own.
class SwitchView : public BaseCustomView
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

    // The tab of that tag (0 to 98); null when there is none.
    QWidget *viewWithTag(int tag) const;
    QPushButton *buttonAt(int index) const;
    // Where the underline is drawn, in the strip's coordinates (centred under its tab's exact share of
    // the width, so it may lie on half points); empty when there are no tabs.
    QRectF underlineRect() const { return m_underlineRect; }
    QColor titleColor(int index) const;

    // The tabs' tap action.
    void clickItem(QPushButton *button);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutTabs();

    QStringList m_itemArr;
    SwitchViewDelegate *m_delegate = nullptr;
    QList<QPushButton *> m_buttons;
    bool m_built = false;
    QRectF m_underlineRect;
    int m_underlineUnder = 0;
};
