#pragma once

#include "ui/TableViewCell.h"

#include <memory>

class QLabel;
class RichTextLabel;
class SchoolInfo;

// A row of the select screen's school page: the logo, the name with its ranking in small blue type,
// and a row of tag chips (place, 985, 211, type). The page adds the admission pie at the right.
class SchoolUITableViewCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit SchoolUITableViewCell(const QString &reuseIdentifier = QStringLiteral("Cell"), QWidget *parent = nullptr);

    // Set before loadSubviews.
    std::shared_ptr<SchoolInfo> schoolInfo;

    void loadSubviews();

    QLabel *iconImageView() const { return m_iconImageView; }
    RichTextLabel *nameLabel() const { return m_nameLabel; }
    // The tag chips' texts, in order.
    QStringList tagTexts() const;

    // The name markup of a school: its name, then its ranking text in small blue type.
    static QString nameMarkup(const QString &schName, const QString &schRankName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_iconImageView = nullptr;
    RichTextLabel *m_nameLabel = nullptr;
    QList<QLabel *> m_tags;
};
