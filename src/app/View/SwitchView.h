#pragma once

#include "BaseCustomView.h"

#include <QColor>
#include <QStringList>

class QPushButton;
class SwitchViewDelegate;

// The row of equal-width tab titles with a sliding blue underline that heads the information pages.
// It marks the tapped tab and reports every tap (also on the tab already chosen) to its delegate;
// the page swaps its own content. Tabs are buttons tagged by index; the underline has tag 99, so a
// strip holds at most 99 tabs.
class SwitchView : public BaseCustomView
{
    Q_OBJECT

public:
    static const QColor kChosenColor;
    static const QColor kFirstIdleColor; // unchosen titles before the first tap
    static const QColor kIdleColor;      // unchosen titles after it
    static constexpr int kUnderlineTag = 99;

    explicit SwitchView(QWidget *parent = nullptr);
    explicit SwitchView(const QRect &frame, QWidget *parent = nullptr);

    QStringList itemArr() const;
    void setItemArr(const QStringList &items);
    SwitchViewDelegate *delegate() const;
    void setDelegate(SwitchViewDelegate *delegate);

    // Builds the tabs, the underline and the bottom line; call once, after setting the titles.
    void loadSubviews() override;

    // The view of that tag: a tab (0 to 98) or the underline (99); null when there is none.
    QWidget *viewWithTag(int tag) const;
    QPushButton *buttonAt(int index) const;
    QColor titleColor(int index) const;

    // The tabs' tap action.
    void clickItem(QPushButton *button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTabs();

    QStringList m_itemArr;
    SwitchViewDelegate *m_delegate = nullptr;
    QList<QPushButton *> m_buttons;
    QWidget *m_underline = nullptr;
    QWidget *m_bottomLine = nullptr;
    int m_underlineUnder = 0;
};
