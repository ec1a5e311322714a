#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

class TabBarItem;

// One item of the tab bar: a checkable button that draws the item's image (selected image when
// checked), moved by the item's insets, and its title below when there is one.
class TabBarButton : public QAbstractButton
{
    Q_OBJECT

public:
    TabBarButton(TabBarItem *item, QWidget *parent = nullptr);
    TabBarItem *item() const;
    // Where the image is drawn, in the button's coordinates (for checks of the insets).
    QRectF imageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void sync();
    QPointer<TabBarItem> m_item;
};

// The bar at the bottom of a tab bar controller (49 points): background colour, an optional
// background image, a shadow image along its top edge, and one button per item.
class TabBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 49;

    explicit TabBar(QWidget *parent = nullptr);

    void setItems(const QList<TabBarItem *> &items);
    QList<TabBarButton *> buttons() const;
    // Puts the tabs after the shown screen's controls in the window's Tab order, where they are read
    // (screens build their views after the bar, so they would otherwise come after it).
    void moveToEndOfFocusChain();
    int selectedIndex() const;
    void setSelectedIndex(int index);

    QColor tintColor() const;
    void setTintColor(const QColor &color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QPixmap backgroundImage() const;
    void setBackgroundImage(const QPixmap &image);
    QPixmap shadowImage() const;
    void setShadowImage(const QPixmap &image);

signals:
    void itemTapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    QList<TabBarButton *> m_buttons;
    int m_selected = -1;
    QColor m_tint;
    QColor m_background = QColor(248, 248, 248);
    QPixmap m_backgroundImage;
    QPixmap m_shadowImage;
};
