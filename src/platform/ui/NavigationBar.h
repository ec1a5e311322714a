#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class NavigationItem;

// The back control of the navigation bar: the arrow alone, in the bar's tint colour.
class NavigationBackButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit NavigationBackButton(QWidget *parent = nullptr);
    void setTintColor(const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_tint;
};

// The bar at the top of a navigation controller (44 points): back arrow or left items, the title,
// right items, and a one-point line at the bottom. Its background can fade (fading controller). Under
// the status bar its ground reaches up behind it (the top inset) while its items keep their 44 points.
class NavigationBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 44;

    explicit NavigationBar(QWidget *parent = nullptr);

    // Shows the item of the top screen; showBack when a screen lies below it.
    void setItem(NavigationItem *item, bool showBack);
    NavigationItem *item() const;

    // The room above the items (the status bar's), painted with the bar's ground.
    int topInset() const;
    void setTopInset(int inset);

    NavigationBackButton *backButton() const;
    QLabel *titleLabel() const;
    QString title() const;

    QColor barTintColor() const;
    void setBarTintColor(const QColor &color);
    QColor tintColor() const;
    // The colour of the back arrow, for every screen of the stack from now on.
    void setTintColor(const QColor &color);
    // 0 (transparent, no bottom line) to 1 (the bar tint colour, with the line).
    qreal backgroundAlpha() const;
    void setBackgroundAlpha(qreal alpha);
    bool showsBottomLine() const;
    void setShowsBottomLine(bool shows);

signals:
    void backRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void relayout();

    QPointer<NavigationItem> m_item;
    bool m_showBack = false;
    NavigationBackButton *m_back = nullptr;
    QLabel *m_title = nullptr;
    QList<QPointer<QWidget>> m_placed;
    QColor m_barTint;
    QColor m_tint;
    qreal m_alpha = 1.0;
    int m_inset = 0;
    bool m_bottomLine = true;
};
