#pragma once

#include "View/SchoolCardView.h"

class SchoolInfo;

// A school of the school finder as a card: a white card with a hairline edge on the list's grey, the
// round logo, the name with its location, the filing line with its score and chance in blue, and the
// ranking and salary figures each behind its picture.
class FindSchoolCardView : public SchoolCardView
{
    Q_OBJECT

public:
    explicit FindSchoolCardView(QWidget *parent = nullptr);

    // The texts are laid out at once; the logo is loaded from its address and drawn once it has come.
    void setSchool(const SchoolInfo &school);

    // The card's left edge: the list stands on a whole point, the card half a point further in.
    static constexpr qreal kCardLeft = 0.5;
    static qreal rowHeight();

    // Where the card and the logo are drawn, in points of the view.
    QRectF cardRect() const;
    QRectF logoRect() const;

    // The lines' texts from the school's figures.
    static AttributedString filingText(const SchoolInfo &school);
    static AttributedString rankingText(qint64 rankIndex);
    static AttributedString salaryText(double salaryRatio);
    // The salary line's runs for a line already worked out (the form picker's card words its own).
    static AttributedString salaryRuns(const QString &line, bool hasFigure);

protected:
    QRectF logoPlace() const override { return logoRect(); }
    void layoutLines() override;
    void paintEvent(QPaintEvent *event) override;
};
