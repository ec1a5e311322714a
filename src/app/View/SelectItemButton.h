#pragma once

#include "BaseCustomView.h"

#include <QColor>
#include <QPointer>

class QLabel;

// A bordered two-state chip (the science and arts choices): a centred text and, left of it, an icon
// shown only while the chip is selected. A plain view: the owner attaches a tap recogniser.
class SelectItemButton : public BaseCustomView
{
    Q_OBJECT

public:
    static const QColor kSelectedColor;
    static const QColor kIdleColor;

    explicit SelectItemButton(QWidget *parent = nullptr);

    QString text() const;
    // The first text also makes the label and gives the chip its border.
    void setText(const QString &text);
    QString iconName() const;
    // Adds a hidden icon of that image left of the label; set the text first.
    void setIconName(const QString &name);
    bool isSelected() const;
    // The flag and the look: blue border, text and icon when selected, grey and no icon when not.
    void setSelected(bool selected);

    QLabel *textLabel() const;
    QLabel *iconImage() const;
    QColor borderColor() const;
    qreal borderWidth() const;
    void setCornerRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutContent();

    QString m_text;
    QString m_iconName;
    QLabel *m_textLabel = nullptr;
    QLabel *m_iconImage = nullptr;
    bool m_selected = false;
    QColor m_borderColor = kIdleColor;
    qreal m_borderWidth = 0;
    qreal m_cornerRadius = 0;
};
