#pragma once

#include "View/BaseCustomView.h"

#include <QList>
#include <QVariantMap>

class QPushButton;
class SelectRadioButton;

// The student's saved scores as a two-column radio list (the last one chosen at first) and a button
// that asks to add a score. Choosing a score posts "Notification_Select_Switch_Score" with
// [score, grade_cnt, grade_rank]; the add button posts "Notification_Goto_Add_Score".
class SelectScoreView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit SelectScoreView(QWidget *parent = nullptr);

    QList<QVariantMap> scoreArr;
    // The chosen entry's values; null while the list is empty.
    QString selectScore;
    QString selectGradeCnt;
    QString selectGradeRank;

    void loadSubviews() override;
    void reloadData();
    void clickSelectRadio(SelectRadioButton *button);
    void clickAddScore();

    QList<SelectRadioButton *> radioButtons() const { return m_radios; }
    QPushButton *addButton() const { return m_addButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    void choose(int index);

    QList<SelectRadioButton *> m_radios;
    QPushButton *m_addButton = nullptr;
};
