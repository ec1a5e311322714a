#pragma once

#include "ui/RefusableTextField.h"

// The exam score field: digits only, at most three. A change is refused when its text holds any
// character other than 0-9, or when the field already holds three characters and the change adds
// text; deleting is always allowed. The text area starts 15 in from the left edge; a left view sits
// at (10, height/4), height/2 square.
class ScoreTextField : public RefusableTextField
{
    Q_OBJECT

public:
    explicit ScoreTextField(QWidget *parent = nullptr);

    // The rule on its own: may `current` take `replacement` in place of `range`?
    static bool acceptsChange(const QString &current, const Range &range, const QString &replacement);

    bool shouldChangeCharacters(const Range &range, const QString &replacement) override;

protected:
    QRect leftViewRect() const override;
};
