#pragma once

#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QPixmap>
#include <QRectF>
#include <QWidget>

class SchoolInfo;

// A school of the school finder as a card, painted in one view as nothing in it is pressed (the
// row takes the tap): a white card with a hairline edge on the list's grey, the round logo, the name
// with its location, the filing line with its score and chance in blue, and the ranking and salary
// figures each behind its picture. Screen readers read each text as static text.
class FindSchoolCardView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit FindSchoolCardView(QWidget *parent = nullptr);

    // The texts are laid out at once; the logo is loaded from its address and drawn once it has come.
    void setSchool(const SchoolInfo &school);

    // The card's left edge: the list stands on a whole point, the card half a point further in.
    static constexpr qreal kCardLeft = 0.5;
    static qreal rowHeight();

    // The runs of each line, as drawn.
    const AttributedString &name() const { return m_name.text; }
    const AttributedString &location() const { return m_location.text; }
    const AttributedString &filing() const { return m_filing.text; }
    const AttributedString &ranking() const { return m_ranking.text; }
    const AttributedString &salary() const { return m_salary.text; }

    // Where each part is drawn, in points of the view.
    QRectF cardRect() const;
    QRectF logoRect() const;
    QRectF nameRect() const { return m_name.rect; }
    QRectF locationRect() const { return m_location.rect; }
    QRectF filingRect() const { return m_filing.rect; }
    QRectF rankingRect() const { return m_ranking.rect; }
    QRectF salaryRect() const { return m_salary.rect; }
    QRectF rankingIconRect() const { return m_rankingIcon; }
    QRectF salaryIconRect() const { return m_salaryIcon; }

    static QString rankingIconName() { return QStringLiteral("Ranking_icon36x"); }
    static QString salaryIconName() { return QStringLiteral("money_icon36X"); }
    // The logo as drawn, cut round (null until it has come).
    QPixmap logo() const { return m_logo; }

    // The lines' texts from the school's figures.
    static AttributedString filingText(const SchoolInfo &school);
    static AttributedString rankingText(qint64 rankIndex);
    static AttributedString salaryText(double salaryRatio);

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Line
    {
        AttributedString text;
        QRectF rect;
    };

    void layoutLines();
    const Line *lineAt(int index) const;

    Line m_name;
    Line m_location;
    Line m_filing;
    Line m_ranking;
    Line m_salary;
    QRectF m_rankingIcon;
    QRectF m_salaryIcon;
    QPixmap m_logo;
    bool m_hasSchool = false;
};
