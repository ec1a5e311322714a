#pragma once

#include <QPushButton>

// A push button that shows only its icon, centred as the style centres a button's icon, with no face
// or border of its own (and the style's focus frame while the keyboard is on it). It stands where a
// "border: none; background: transparent" style sheet was used, without the style-sheet machinery
// such a sheet brings to the button's polish, size hint and every paint.
class IconButton : public QPushButton
{
    Q_OBJECT

public:
    explicit IconButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
