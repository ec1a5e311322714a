#pragma once

#include "View/BaseCustomView.h"

#include <QPointer>

class EditScoreViewDelegate;
class QPushButton;

// The small pop-up of the score home's card with two entries, set a dream school and add a score. A
// tap tells the delegate first and then hides the pop-up (it is hidden, never removed; the owner
// shows it again). It may be placed at a half point (ExactPlacement): it is drawn there.
class EditScoreView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit EditScoreView(QWidget *parent = nullptr);

    EditScoreViewDelegate *delegate = nullptr; // not owned

    void loadSubviews() override;
    void clickSetDreamSchool();
    void clickAddScore();

    QPushButton *setDreamSchoolButton() const { return m_setDreamSchoolButton; }
    QPushButton *addScoreButton() const { return m_addScoreButton; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_setDreamSchoolButton = nullptr;
    QPushButton *m_addScoreButton = nullptr;
};
