#pragma once

#include "ui/RefusableTextField.h"

// The text field of the account screens: text, placeholder and cursor start 48 in from the left,
// where a square left view as high as the field (an icon) sits.
class CustomUITextField : public RefusableTextField
{
    Q_OBJECT

public:
    static constexpr int kTextInset = 48;

    explicit CustomUITextField(QWidget *parent = nullptr);
};
