#pragma once

#include "View/BaseCustomView.h"

#include <QList>

class QPushButton;
class SelectMaskViewDelegate;

// The select screen's first-use overlay: a dimmed screen with a white card of two buttons that go to
// the school page or the major page. Any choice, and any touch beside the buttons, hides it (its owner
// keeps it). Escape, or the close button screen readers find, counts as a touch beside the buttons.
class SelectMaskView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit SelectMaskView(const QRect &frame, QWidget *parent = nullptr);

    SelectMaskViewDelegate *delegate = nullptr;

    void gotoSelect(QPushButton *button);
    QList<QPushButton *> buttons() const { return m_buttons; }
    QWidget *card() const { return m_card; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void initUI();
    void touchedBeside();
    void layoutCard();

    QWidget *m_card = nullptr;
    QList<QPushButton *> m_buttons;
};
