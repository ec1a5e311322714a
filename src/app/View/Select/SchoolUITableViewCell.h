#pragma once

#include "ui/AttributedString.h"
#include "ui/KeptTextLine.h"
#include "ui/TableViewCell.h"

#include <QPixmap>

#include <memory>

class CommonPieView;
class SchoolInfo;

// A row of the select screen's school page: the logo, the name with its ranking in small blue type,
// a row of tag chips (place, 985, 211, type) and, set by the page, the admission pie at the right
// with its figure inside and its caption under it. The name, the chips, the logo's frame and the
// caption are painted by the row itself (nothing in them is interactive), and so is the logo when it
// arrives from the network; the pie keeps a view of its own. A row taken again from the table's
// pool is filled anew by loadSubviews and setAdmission.
class SchoolUITableViewCell : public TableViewCell
{
    Q_OBJECT

public:
    explicit SchoolUITableViewCell(const QString &reuseIdentifier = QStringLiteral("Cell"), QWidget *parent = nullptr);

    // Set before loadSubviews.
    std::shared_ptr<SchoolInfo> schoolInfo;

    // Builds the row from schoolInfo (again, when the row is reused).
    void loadSubviews();
    // The pie's share (0 to 1) and the text inside it; the pie is made on the first call.
    void setAdmission(double percentage, const QString &text);

    // The logo's place and the logo as it came (null until then).
    static QRectF logoRect();
    QPixmap logo() const { return m_logo; }
    CommonPieView *pieView() const { return m_pieView; }
    // Where the name is drawn, and the name as drawn.
    QRectF nameRect() const { return m_nameRect; }
    const AttributedString &nameText() const { return m_name; }
    // The tag chips' texts, in order, and where each is drawn.
    QStringList tagTexts() const;
    QList<QRect> tagRects() const;
    // The caption under the pie ("select_enroll_rate") and where it is drawn; empty before setAdmission.
    QString captionText() const { return m_caption; }
    QRect captionRect() const;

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

    QPixmap m_logo;
    CommonPieView *m_pieView = nullptr;
    AttributedString m_name;
    QRectF m_nameRect;
    QList<Tag> m_tags;
    QString m_caption;
    KeptTextLine m_captionLine; // the same words under every pie
};
