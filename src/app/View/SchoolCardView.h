#pragma once

#include "View/SchoolCardLook.h"
#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QJsonObject>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

class SchoolInfo;

// A school as a painted card: the round logo loaded from its address, the name with its location,
// the filing line with its score and chance in blue, and the ranking and salary figures each behind
// its picture, all painted in one view as nothing in it is pressed. Where each part lies, its faces,
// its host's wording and what is drawn around it come from the card's look (the school finder's card,
// the slot detail's school). Screen readers read each line as static text.
class SchoolCardView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
    explicit SchoolCardView(const SchoolCardLook &look, QWidget *parent = nullptr);

    const SchoolCardLook &look() const { return m_look; }

    // The texts are laid out at once; the logo is loaded from its address and drawn once it has come.
    void setSchool(const SchoolInfo &school);
    // The slot answer's school ("sch").
    void setSchool(const QJsonObject &sch);

    // The runs of each line, as drawn.
    const AttributedString &name() const { return m_name.text; }
    const AttributedString &location() const { return m_location.text; }
    const AttributedString &filing() const { return m_filing.text; }
    const AttributedString &ranking() const { return m_ranking.text; }
    const AttributedString &salary() const { return m_salary.text; }

    // Where each part is drawn, in points of the view.
    QRectF nameRect() const { return m_name.rect; }
    QRectF locationRect() const { return m_location.rect; }
    QRectF filingRect() const { return m_filing.rect; }
    QRectF rankingRect() const { return m_ranking.rect; }
    QRectF salaryRect() const { return m_salary.rect; }
    QRectF rankingIconRect() const { return m_rankingIcon; }
    QRectF salaryIconRect() const { return m_salaryIcon; }
    QRectF logoRect() const { return m_look.logo; }
    // The white card (a card's surroundings; empty otherwise).
    QRectF cardRect() const;
    // The arrow (with the logo's place; empty otherwise).
    QRectF arrowRect() const;

    // The pictures, by name, as drawn at those places.
    static QString rankingIconName() { return QStringLiteral("Ranking_icon36x"); }
    static QString salaryIconName() { return QStringLiteral("money_icon36X"); }
    static QString arrowName() { return QStringLiteral("right_grey"); }
    // The logo as drawn, cut round (null until it has come).
    QPixmap logo() const { return m_logo; }

    // The lines' texts from the school's figures, in a look's faces and wording.
    static AttributedString filingText(const SchoolCardLook &look, const SchoolInfo &school);
    static AttributedString rankingText(const SchoolCardLook &look, qint64 rankIndex);
    static AttributedString salaryText(const SchoolCardLook &look, double salaryRatio);
    // The salary line's runs for a line already worked out (the form picker's card words its own): in
    // the caption's face, grey; with a figure, the figure (from the seventh character up to its per
    // cent sign) in the figure's face and the sign in the caption's, both blue; without, the
    // placeholder's "-" in the figure's face, blue.
    static AttributedString salaryRuns(const SchoolCardLook &look, const QString &line, bool hasFigure);

    // "综合排名 12" ("-" for no rank).
    static QString rankingLine(qint64 rankIndex);
    // A ranking line in font, grey, its figure (after the four-character caption and its blank) in
    // figureFont, blue.
    static AttributedString rankingRuns(const QString &line, const QFont &font, const QFont &figureFont);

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

    // Places the lines and the figures' pictures from the lines' texts.
    void layoutLines();
    QRectF figureTextAfter(const AttributedString &text, const QRectF &picture) const;
    void paintCard(QPainter &painter) const;
    const Line *lineAt(int index) const;

    SchoolCardLook m_look;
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
