/*
 * Shows options as check boxes in two columns and keeps the set of ticked values. The options must
 * be in dataArr before loadSubviews, which makes one button for each and ties it to its option by
 * index. A button's toggled signal leads to clickCheck, which updates the set; a clear
 * notification unticks the buttons, and joinedSelection turns the set into text.
 */
#include "SelectCheckBoxView.h"

#include "ui/ExactPlacement.h"

#include "SelectCheckButton.h"
#include "SelectClearSignal.h"
#include "ui/Fonts.h"

#include <cmath>

namespace {
constexpr qreal kRowHeight = 20;
constexpr qreal kSide = 20;
} // namespace

SelectCheckBoxView::SelectCheckBoxView(QWidget *parent) : BaseCustomView(parent) {}

void SelectCheckBoxView::loadSubviews()
{
    observe(SelectClearSignal::kName, [this](const QVariant &object) { clearSelect(object); });
    selectResultSet.clear();
    for (int i = 0; i < dataArr.size(); ++i) {
        auto *button = new SelectCheckButton(QStringLiteral("小未选中"), QStringLiteral("小选中"), this);
        // The tag is the option's index plus 10, which clickCheck takes off again. A button
        // without a tag reads as 0, gives -10 and is ignored there.
        button->setProperty("tag", 10 + i);
        button->setText(dataArr.at(i).value(QStringLiteral("name")).toString());
        button->setFont(Fonts::systemFont(12));
        QPalette pal = button->palette();
        pal.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(pal);
        // Every change of state counts, whether by pointer, keyboard or a screen reader's toggle.
        connect(button, &QAbstractButton::toggled, this, [this, button] { clickCheck(button); });
        button->show();
        m_buttons.append(button);
    }
    layoutButtons();
}

void SelectCheckBoxView::clickCheck(SelectCheckButton *button)
{
    const int index = button->property("tag").toInt() - 10;
    if (index < 0 || index >= dataArr.size())
        return;
    const QString value = dataArr.at(index).value(QStringLiteral("value")).toString();
    if (button->isChecked())
        selectResultSet.insert(value);
    else
        selectResultSet.remove(value);
}

void SelectCheckBoxView::clearSelect(const QVariant &object)
{
    if (!SelectClearSignal::concerns(object, this))
        return;
    // Unticking a ticked box also emits toggled, so clickCheck removes its value on the way; the
    // clear afterwards leaves the set empty whatever it held.
    for (SelectCheckButton *button : m_buttons)
        button->setChecked(false);
    selectResultSet.clear();
}

QString SelectCheckBoxView::joinedSelection() const
{
    QStringList values;
    // Goes through the options because a QSet has no order of its own: with a, b, c on offer,
    // ticking c and then a gives "a,c". A value shared by two options appears once.
    for (const QVariantMap &option : dataArr) {
        const QString value = option.value(QStringLiteral("value")).toString();
        if (selectResultSet.contains(value) && !values.contains(value))
            values.append(value);
    }
    return values.join(QLatin1Char(','));
}

void SelectCheckBoxView::resizeEvent(QResizeEvent *)
{
    layoutButtons();
}

void SelectCheckBoxView::layoutButtons()
{
    const qreal centre = width() / 2.0;
    qreal bottom = 0;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int row = i / 2;
        // Rows are 20 high with gaps of 18.5, rounded down to whole points: the tops are 18, 57
        // and 95.
        const qreal top = std::floor(kRowHeight * row + 18.5 * (row + 1));
        const qreal left = i % 2 == 0 ? kSide : centre;
        const qreal right = i % 2 == 0 ? centre : width() - kSide;
        ExactPlacement::place(m_buttons.at(i), QRectF(left, top, qMax(0.0, right - left), kRowHeight));
        bottom = top + kRowHeight;
    }
    // Resizing brings another resizeEvent and so another layout; the check ends that loop once the
    // height fits. Without buttons the height becomes 0.
    if (height() != qRound(bottom))
        resize(width(), qRound(bottom));
}
