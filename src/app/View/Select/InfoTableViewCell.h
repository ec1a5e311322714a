#pragma once

#include "ui/TableViewCell.h"

class QLabel;

// A row of the select screen's major and wish pages: a name, a centre figure in blue and a right
// figure, over a thin line. Setting a text puts it into its label. The row reads as its three texts.
class InfoTableViewCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit InfoTableViewCell(const QString &reuseIdentifier = QStringLiteral("Cell"), QWidget *parent = nullptr);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *centerLabel() const { return m_centerLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }

    QString nameText() const { return m_nameText; }
    QString centerText() const { return m_centerText; }
    QString rightText() const { return m_rightText; }
    void setNameText(const QString &text);
    void setCenterText(const QString &text);
    void setRightText(const QString &text);

    void loadSubviews();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLabels();
    void updateName();

    QLabel *m_nameLabel = nullptr;
    QLabel *m_centerLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
    QString m_nameText;
    QString m_centerText;
    QString m_rightText;
};
