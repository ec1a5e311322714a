#pragma once

#include "View/Form/PlacedLabel.h"
#include "ui/TableViewCell.h"

#include <memory>

class ExactImageView;
class QLabel;
class QPushButton;
class RuleView;
class SchoolInfo;

// A row of the dream-school picker: the school's round logo, its name, the admission chance (the
// suggestions only), its tag chips and the button that makes it the dream school. The row itself is
// not selectable; only its button acts.
class DreamSchoolCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr qreal kRowHeight = 93;
    static constexpr int kFirstButtonTag = 10;

    explicit DreamSchoolCell(QWidget *parent = nullptr);

    // Fills the row for a school at a row index; withChance shows the chance line.
    void setSchool(const SchoolInfo &school, int row, bool withChance, int width);

    QPushButton *setButton() const { return m_button; }
    PlacedLabel *nameLabel() const { return m_name; }
    PlacedLabel *chanceLabel() const { return m_chance; }
    RuleView *separator() const { return m_separator; }
    QList<QLabel *> tagLabels() const;
    // "%@ %.0f%%" of the chance key's text and the share.
    static QString chanceText(double safeRatio);

signals:
    void setDreamSchoolClicked(int buttonTag);

private:
    ExactImageView *m_logo = nullptr;
    PlacedLabel *m_name = nullptr;
    PlacedLabel *m_chance = nullptr;
    QWidget *m_tags = nullptr;
    QPushButton *m_button = nullptr;
    RuleView *m_separator = nullptr;
};
