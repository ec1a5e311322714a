#pragma once

#include "ui/TableViewCell.h"

// A row of the select screen's major and wish pages: a name, a centre figure in blue and a right
// figure, over a thin line. The row paints its three texts itself (nothing in it is interactive) and
// reads to screen readers as its three texts.
class InfoTableViewCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit InfoTableViewCell(const QString &reuseIdentifier = QStringLiteral("Cell"), QWidget *parent = nullptr);

    QString nameText() const { return m_nameText; }
    QString centerText() const { return m_centerText; }
    QString rightText() const { return m_rightText; }
    // The name as drawn: up to three lines, what does not fit cut with an ellipsis.
    QString shownNameText() const { return m_shownName; }
    void setNameText(const QString &text);
    void setCenterText(const QString &text);
    void setRightText(const QString &text);
    // How the right figure stands in its column (centred on the major page, from the left on the wish page).
    void setRightAlignment(Qt::Alignment alignment);

    // Where the three texts are drawn.
    QRectF nameRect() const;
    QRectF centerRect() const;
    QRectF rightRect() const;

    void loadSubviews();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateName();

    QString m_nameText;
    QString m_shownName;
    QString m_centerText;
    QString m_rightText;
    Qt::Alignment m_rightAlignment = Qt::AlignLeft;
};
