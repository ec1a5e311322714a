#include "SelectBatchView.h"

#include "SelectBatchViewDelegate.h"
#include "SelectRadioButton.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"

namespace {
constexpr qreal kRowHeight = 32;
constexpr qreal kSide = 20;
constexpr qreal kBottomGap = 25;
} // namespace

SelectBatchView::SelectBatchView(QWidget *parent) : BaseCustomView(parent) {}

void SelectBatchView::loadSubviews()
{
    for (int i = 0; i < batchArr.size(); ++i) {
        auto *button = new SelectRadioButton(QStringLiteral("单选未选中"), QStringLiteral("单选选中"), this);
        button->setProperty("tag", 10 + i);
        button->setText(batchArr.at(i).value(QStringLiteral("name")).toString());
        button->setFont(Fonts::systemFont(14));
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(pal);
        // A choice by pointer, keyboard or a screen reader's toggle; a tap on the chosen one changes nothing.
        connect(button, &QAbstractButton::toggled, this, [this, button](bool on) {
            if (on)
                clickSelectRadio(button);
        });
        button->show();
        m_radios.append(button);
    }
    layoutButtons();
}

void SelectBatchView::clickSelectRadio(SelectRadioButton *button)
{
    const int index = button->property("tag").toInt() - 10;
    if (index < 0 || index >= batchArr.size())
        return;
    button->setChecked(true); // the others let go (one chosen in the list)
    selectBatch = batchArr.at(index).value(QStringLiteral("value")).toString();
    if (delegate)
        delegate->gotoSwitchBatch(selectBatch);
}

void SelectBatchView::resizeEvent(QResizeEvent *)
{
    layoutButtons();
}

void SelectBatchView::layoutButtons()
{
    // Placed on a half point, the list lays its rows out from there and keeps its height.
    const QRectF placed = ExactPlacement::frame(this);
    const qreal offset = placed.top() - y();
    const qreal lastBottom = SelectRadioButton::layOutTwoColumns(m_radios, width(), kSide, kRowHeight, offset);
    const int height = qRound(lastBottom - offset + kBottomGap);
    if (placed.height() != height)
        ExactPlacement::place(this, QRectF(placed.topLeft(), QSizeF(placed.width(), height)));
}
