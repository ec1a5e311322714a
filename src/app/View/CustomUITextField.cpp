#include "CustomUITextField.h"

CustomUITextField::CustomUITextField(QWidget *parent) : RefusableTextField(parent)
{
    // The left view keeps the base class's place: a square as high as the field at (0, 0).
    setTextMargins(kTextInset, 0, 0, 0);
}
