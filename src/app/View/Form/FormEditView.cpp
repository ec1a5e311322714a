/*
 * Builds a row of four buttons, each a picture with a title, and turns a press into a call on the
 * delegate. loadSubviews makes the buttons from one table and gives each a tag by its position
 * there. A click carries that tag to clickAction, which picks the matching click method, and that
 * one forwards to the delegate, or does nothing while none is set.
 */
#include "FormEditView.h"

#include "FormEditViewDelegate.h"
#include "PlacedLabel.h"
#include "View/ImageTextButton.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QLabel>

namespace {

struct ButtonSpec
{
    const char *title;
    const char *image;
};

const ButtonSpec kButtons[] = {
    {"修改专业", "volunteer_modify school"},
    {"上移", "volunteer_up"},
    {"下移", "volunteer_down"},
    {"删除", "volunteer_delete"},
};

} // namespace

FormEditView::FormEditView(const QRect &frame, QWidget *parent)
    : BaseCustomView(frame, parent)
{
}

void FormEditView::loadSubviews()
{
    // Fifths of a point apart: each button draws at its exact place.
    const qreal g = (Screen::width() - 13 - 4 * 40) / 5.0;
    for (int i = 0; i < 4; ++i) {
        auto *button = new ImageTextButton(this);
        // On a screen 373 points wide g is 40, so the boxes start at 40, 120, 200 and 280.
        ExactPlacement::place(button, QRectF(g + (g + 40) * i, 25, 50, 50));
        button->setImage(Images::named(QString::fromUtf8(kButtons[i].image)));
        button->titleLabel()->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
        button->titleLabel()->setTextColor(QColor(184, 184, 203));
        button->setTitle(QString::fromUtf8(kButtons[i].title));
        button->setAccessibleName(QString::fromUtf8(kButtons[i].title));
        // The tag follows the table's order, so kButtons and the cases in clickAction must be
        // reordered together.
        const int tag = 100 + i;
        button->setProperty("tag", tag);
        connect(button, &QAbstractButton::clicked, this, [this, tag] { clickAction(tag); });
        m_buttons.append(button);
    }
}

void FormEditView::clickAction(int tag)
{
    switch (tag) {
    case 100: clickChange(); break;
    case 101: clickUp(); break;
    case 102: clickDown(); break;
    case 103: clickDelete(); break;
    default: break;
    }
}

void FormEditView::clickChange()
{
    if (delegate)
        delegate->clickChange();
}

void FormEditView::clickUp()
{
    if (delegate)
        delegate->clickUp();
}

void FormEditView::clickDown()
{
    if (delegate)
        delegate->clickDown();
}

void FormEditView::clickDelete()
{
    if (delegate)
        delegate->clickDelegate();
}
