#include "ClearButton.h"

ClearButton::ClearButton(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void ClearButton::paintEvent(QPaintEvent *)
{
    // The view under it shows what the button stands for, pressed or not.
}
