#pragma once

#include "ui/TableViewCell.h"

#include <memory>

class QLabel;
class QPushButton;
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
    QLabel *nameLabel() const { return m_name; }
    QLabel *chanceLabel() const { return m_chance; }
    QList<QLabel *> tagLabels() const;
    // "%@ %.0f%%" of the chance key's text and the share.
    static QString chanceText(double safeRatio);

signals:
    void setDreamSchoolClicked(int buttonTag);

private:
    QLabel *m_logo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_chance = nullptr;
    QWidget *m_tags = nullptr;
    QPushButton *m_button = nullptr;
    QWidget *m_separator = nullptr;
};
