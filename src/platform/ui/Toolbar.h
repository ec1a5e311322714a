#pragma once

#include <QWidget>

class QHBoxLayout;

// A bar of items laid out from left to right (default style: light grey with a hairline on top).
// Items are any widgets (bar buttons, a title label); a flexible space takes an equal share of the
// room left, so two of them centre what lies between.
class Toolbar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 44;

    explicit Toolbar(QWidget *parent = nullptr);

    // Takes the item.
    void addItem(QWidget *item);
    void addFlexibleSpace();
    QList<QWidget *> items() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout = nullptr;
    QList<QWidget *> m_items;
};
