#pragma once

#include "ui/TableViewCell.h"

#include <QList>
#include <QVariantList>

class AttachedCellDelegate;
class QPushButton;
class QWidget;

// The row under an open category of the major catalogue: its majors one under another as tappable
// lines (51 points each, tagged 999 + index) with hairlines between them. A tap reports the major's
// "major_id" and "diploma_type" to the delegate.
class AttachedCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *kReuseIdentifier = "AttachedCell";
    static constexpr int kFirstTag = 999;

    explicit AttachedCell(const QString &reuseIdentifier = QString::fromLatin1(kReuseIdentifier),
                          QWidget *parent = nullptr);
    static AttachedCell *initWithStyle(int style, const QString &reuseIdentifier);

    QVariantList itemArr() const;
    // Keeps the items and rebuilds the rows: everything an earlier list added goes first.
    void setItemArr(const QVariantList &items);
    AttachedCellDelegate *delegate() const;
    void setDelegate(AttachedCellDelegate *delegate);

    QList<QPushButton *> itemButtons() const;
    QList<QWidget *> itemLines() const;

    // The rows' tap action.
    void clickItem(QPushButton *button);

private:
    QVariantList m_itemArr;
    AttachedCellDelegate *m_delegate = nullptr;
    QList<QPushButton *> m_buttons;
    QList<QWidget *> m_lines;
};
