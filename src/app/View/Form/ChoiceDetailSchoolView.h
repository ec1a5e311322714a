#pragma once

#include "View/SchoolCardView.h"

#include <QJsonObject>

class SchoolInfo;

// What the slot detail shows of the slot's school (the row around it takes the tap): the round logo
// on its light grey place, the name with its location, the filing line with its score and chance set
// off in blue, and the ranking and salary figures each behind their picture, the arrow at the right.
class ChoiceDetailSchoolView : public SchoolCardView
{
    Q_OBJECT

public:
    explicit ChoiceDetailSchoolView(QWidget *parent = nullptr);

    // The answer's school ("sch"): the texts are laid out at once, the logo is loaded from its
    // address and drawn once it has come.
    void setSchool(const QJsonObject &sch);

    // Where the arrow and the logo are drawn, in points of the view.
    QRectF arrowRect() const;
    static QRectF logoRect();

    // The arrow, by name, as drawn at its place.
    static QString arrowName() { return QStringLiteral("right_grey"); }

    // The lines' texts from the school's figures.
    static AttributedString filingText(const SchoolInfo &school);
    static AttributedString rankingText(qint64 rankIndex);
    static AttributedString salaryText(double salaryRatio);

protected:
    QRectF logoPlace() const override { return logoRect(); }
    void layoutLines() override;
    void paintEvent(QPaintEvent *event) override;
};
