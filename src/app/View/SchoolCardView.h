#pragma once

#include "ui/AttributedString.h"
#include "ui/PaintedItems.h"

#include <QPixmap>
#include <QRectF>
#include <QWidget>

// What the painted school cards share (the school finder's card, the slot detail's school): the round
// logo loaded from its address, the name with its location, the filing line, and the ranking and
// salary figures each behind its picture, all painted in one view as nothing in it is pressed. Each
// card lays the lines out and paints what lies around them; screen readers read each line as static
// text.
class SchoolCardView : public QWidget, public PaintedItemSource
{
    Q_OBJECT

public:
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

    // The figures' pictures, by name, as drawn at those places.
    static QString rankingIconName() { return QStringLiteral("Ranking_icon36x"); }
    static QString salaryIconName() { return QStringLiteral("money_icon36X"); }
    // The logo as drawn, cut round (null until it has come).
    QPixmap logo() const { return m_logo; }

    // "综合排名 12" ("-" for no rank).
    static QString rankingLine(qint64 rankIndex);
    // A ranking line in font, grey, its figure (after the four-character caption and its blank) in
    // figureFont, blue.
    static AttributedString rankingRuns(const QString &line, const QFont &font, const QFont &figureFont);
    // A salary line in font, grey: with a figure, the figure (from the seventh character up to its per
    // cent sign) in figureFont and the sign in font, both blue; without, the placeholder's "-" in
    // figureFont, blue.
    static AttributedString salaryRuns(const QString &line, bool hasFigure, const QFont &font, const QFont &figureFont);

    int paintedItemCount() const override;
    QRect paintedItemRect(int index) const override;
    QString paintedItemName(int index) const override;
    QAccessible::Role paintedItemRole(int index) const override;

protected:
    explicit SchoolCardView(QWidget *parent = nullptr);

    struct Line
    {
        AttributedString text;
        QRectF rect;
    };

    // Where the logo is drawn, in points of the view.
    virtual QRectF logoPlace() const = 0;
    // Places the lines and the figures' pictures from the lines' texts.
    virtual void layoutLines() = 0;

    // Takes the school's lines and lays them out at once; the logo is loaded from its address and
    // drawn once it has come.
    void setLines(const AttributedString &name, const AttributedString &location, const AttributedString &filing,
                  const AttributedString &ranking, const AttributedString &salary, const QString &logoAddress);
    bool hasSchool() const { return m_hasSchool; }
    // The logo once it has come, the lines in their places (each aligned in its rect as asked) and the
    // figures' pictures.
    void paintSchool(QPainter &painter, Qt::Alignment lineAlignment) const;

    void resizeEvent(QResizeEvent *event) override;

    Line m_name;
    Line m_location;
    Line m_filing;
    Line m_ranking;
    Line m_salary;
    QRectF m_rankingIcon;
    QRectF m_salaryIcon;

private:
    const Line *lineAt(int index) const;

    QPixmap m_logo;
    bool m_hasSchool = false;
};
