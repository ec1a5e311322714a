/*
 * Vets an edit before it is applied: the digit and length rule runs first, and the base class is
 * asked only if that passes.
 */
#include "ScoreTextField.h"

namespace {
constexpr int kMaxDigits = 3;
constexpr int kTextInset = 15;
} // namespace

ScoreTextField::ScoreTextField(QWidget *parent) : RefusableTextField(parent)
{
    setTextMargins(kTextInset, 0, 0, 0);
    // Only a hint to the input method; typed or pasted text is still checked in acceptsChange.
    setInputMethodHints(Qt::ImhDigitsOnly);
}

bool ScoreTextField::acceptsChange(const QString &current, const Range &, const QString &replacement)
{
    for (const QChar c : replacement) {
        // An explicit ASCII range, since QChar::isDigit would also admit other scripts' digits.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return replacement.isEmpty() || current.size() < kMaxDigits;
}

bool ScoreTextField::shouldChangeCharacters(const Range &range, const QString &replacement)
{
    // The field's text still holds the state before the change while it is asked.
    return acceptsChange(textBeforeChange(), range, replacement)
        && RefusableTextField::shouldChangeCharacters(range, replacement);
}

QRect ScoreTextField::leftViewRect() const
{
    // Integer division: height 45 gives a 22-point square at y 11.
    return QRect(10, height() / 4, height() / 2, height() / 2);
}
