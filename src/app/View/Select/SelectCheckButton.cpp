/*
 * Draws a check box with the painter it shares with SelectRadioButton, choosing the image from the
 * checked state at each paint.
 */
#include "SelectCheckButton.h"

#include "SelectRadioButton.h"
#include "ui/Images.h"

SelectCheckButton::SelectCheckButton(const QString &normalImage, const QString &selectedImage, QWidget *parent)
    : QCheckBox(parent), m_normal(Images::named(normalImage)), m_selected(Images::named(selectedImage))
{
    setFocusPolicy(Qt::StrongFocus);
}

void SelectCheckButton::paintEvent(QPaintEvent *)
{
    SelectRadioButton::paintImageButton(this, isChecked() ? m_selected : m_normal, titleInset);
}

bool SelectCheckButton::hitButton(const QPoint &pos) const
{
    // The whole rectangle takes clicks, not just the indicator and label.
    return rect().contains(pos);
}
