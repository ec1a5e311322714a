#pragma once

#include "ui/TableViewCell.h"

class QLabel;

// A row of the intent filter screen: white, with a thin light border, an optional icon before its
// text and the accessory at the right. It takes the keyboard focus by Tab (not by a click), and Return, Enter or Space
// tap it, as a pointer or a screen reader does.
class TargetTableViewCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit TargetTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // The icon image of the app's resources; an empty name hides it.
    void setIconName(const QString &name);
    QString iconName() const;
    QLabel *iconView() const;

    void prepareForReuse() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void placeText();

    QLabel *m_iconView = nullptr;
    QString m_iconName;
};
