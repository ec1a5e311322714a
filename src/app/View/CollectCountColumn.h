#pragma once

#include <QPushButton>

class QLabel;

// One column of the me tab's counter row: icon, title and count, pressable as one button. A count of
// "0" shows a single blank; the count can be hidden (signed out).
class CollectCountColumn : public QPushButton
{
    Q_OBJECT

public:
    CollectCountColumn(const QString &title, const QString &iconName, QWidget *parent = nullptr);

    void setCount(const QString &count);
    void setCountHidden(bool hidden);
    QLabel *countLabel() const { return m_countLabel; }
    QString title() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void updateAccessibleName();

    QLabel *m_iconView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_countLabel = nullptr;
};
