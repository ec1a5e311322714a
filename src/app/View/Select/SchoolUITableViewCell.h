#pragma once

#include "ui/AttributedString.h"
#include "ui/TableViewCell.h"

#include <memory>

class QLabel;
class SchoolInfo;

// A row of the select screen's school page: the logo, the name with its ranking in small blue type,
// and a row of tag chips (place, 985, 211, type). The page adds the admission pie at the right. The
// name and the chips are painted by the row itself (nothing in them is interactive); the logo, which
// arrives later from the network, keeps a view of its own.
class SchoolUITableViewCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit SchoolUITableViewCell(const QString &reuseIdentifier = QStringLiteral("Cell"), QWidget *parent = nullptr);

    // Set before loadSubviews.
    std::shared_ptr<SchoolInfo> schoolInfo;

    void loadSubviews();

    QLabel *iconImageView() const { return m_iconImageView; }
    // Where the name is drawn, and the name as drawn.
    QRect nameRect() const { return m_nameRect; }
    const AttributedString &nameText() const { return m_name; }
    // The tag chips' texts, in order, and where each is drawn.
    QStringList tagTexts() const;
    QList<QRect> tagRects() const;

    // The name markup of a school: its name, then its ranking text in small blue type.
    static QString nameMarkup(const QString &schName, const QString &schRankName);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Tag
    {
        QString text;
        QRect rect;
    };

    QLabel *m_iconImageView = nullptr;
    AttributedString m_name;
    QRect m_nameRect;
    QList<Tag> m_tags;
};
