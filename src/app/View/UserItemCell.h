#pragma once

#include "ui/TableViewCell.h"

class QLabel;

// A row of the me tab and the settings screen: an optional icon at the left, the title beside it and,
// when set, a small grey value text at the right (the settings screen's version).
class UserItemCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit UserItemCell(const QString &title, const QString &iconName = {}, QWidget *parent = nullptr);

    void setDetailText(const QString &text);
    QLabel *detailLabel() const { return m_detailLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_iconView = nullptr;
    QLabel *m_detailLabel = nullptr;
};
