#pragma once

#include <QPushButton>

// A push button that draws nothing: the tap area over a view that draws what it shows. It reads and
// acts as a push button (its accessible name, its press), and costs no style sheet, which would send
// its polish, and that of every row it sits in, through the style-sheet machinery.
class ClearButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ClearButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
