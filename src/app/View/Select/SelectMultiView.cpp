/*
 * Builds one checkable button per option and keeps the recorded values of the checked ones in a
 * set. Each toggle updates the set, joinedSelection() reads it back, and a clear signal that
 * concerns this grid empties it. The owner fills the fields and then calls loadSubviews(), after
 * which the grid sets its own height from its number of rows.
 */
#include "SelectMultiView.h"

#include "SelectClearSignal.h"
#include "SelectPaintedButton.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"

#include <QPushButton>

namespace {
constexpr qreal kButtonHeight = 32;
constexpr qreal kButtonWidth = 65.5;
constexpr qreal kSide = 20;
constexpr qreal kColumnGap = 6;
constexpr qreal kFirstTop = 32;
constexpr qreal kRowPitch = 42;
constexpr qreal kBottomGap = 25;

const QColor kTitle(30, 30, 30);
const QColor kBlue(0, 170, 240);
const QColor kBorder(240, 240, 240);
} // namespace

SelectMultiView::SelectMultiView(QWidget *parent) : BaseCustomView(parent) {}

QString SelectMultiView::shownText(const QVariant &option) const
{
    return isKeyValue ? option.toMap().value(keyString).toString() : option.toString();
}

QString SelectMultiView::recordedValue(const QVariant &option) const
{
    return isKeyValue ? option.toMap().value(valueString).toString() : option.toString();
}

void SelectMultiView::loadSubviews()
{
    // A rebuild would otherwise register a second clear handler.
    NotificationCenter::defaultCenter().removeObserver(this);
    observe(SelectClearSignal::kName, [this](const QVariant &object) { clearSelect(object); });
    selectResultSet.clear();
    if (keyString.isEmpty())
        keyString = QStringLiteral("name");
    if (valueString.isEmpty())
        valueString = QStringLiteral("value");
    // layoutButtons() divides by this, so it must not stay 0 once there are buttons.
    if (numberInLine == 0)
        numberInLine = 4;

    // The buttons are deleted at once, so a rebuild must not be started from a button's own
    // signal.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < dataArr.size(); ++i) {
        // A hairline border, on the half points of 65.5-wide columns.
        auto *button = new SelectPaintedButton(shownText(dataArr.at(i)), this);
        button->setProperty("tag", 10 + i);
        button->setCheckable(true);
        button->setFont(Fonts::systemFont(14));
        button->setFill(Qt::transparent, kBlue);
        button->setTitleColors(kTitle, Qt::white);
        button->setBorderColor(kBorder);
        // Every change of state counts, whether by pointer, keyboard or a screen reader's toggle.
        connect(button, &QPushButton::toggled, this, [this, button] { clickSelectMulti(button); });
        button->show();
        m_buttons.append(button);
    }
    layoutButtons();
}

void SelectMultiView::clickSelectMulti(QPushButton *button)
{
    // Tags start at 10. The range check covers a dataArr that was replaced by a shorter one before
    // loadSubviews() rebuilt the buttons.
    const int index = button->property("tag").toInt() - 10;
    if (index < 0 || index >= dataArr.size())
        return;
    // Runs after the button changed its state.
    const QString value = recordedValue(dataArr.at(index));
    if (button->isChecked())
        selectResultSet.insert(value);
    else
        selectResultSet.remove(value);
}

void SelectMultiView::clearSelect(const QVariant &object)
{
    if (!SelectClearSignal::concerns(object, this))
        return;
    // Unchecking a checked button emits toggled, so clickSelectMulti() removes its value too; the
    // clear below leaves the set empty in any case.
    for (QPushButton *button : m_buttons)
        button->setChecked(false);
    selectResultSet.clear();
}

// Walks the options rather than the set, which has no fixed order: choosing C and then A from A,
// B, C gives "A,C". A value shared by two options appears once.
QString SelectMultiView::joinedSelection() const
{
    QStringList values;
    for (const QVariant &option : dataArr) {
        const QString value = recordedValue(option);
        if (selectResultSet.contains(value) && !values.contains(value))
            values.append(value);
    }
    return values.join(QLatin1Char(','));
}

void SelectMultiView::resizeEvent(QResizeEvent *)
{
    layoutButtons();
}

void SelectMultiView::layoutButtons()
{
    // Placed on a half point, the grid lays its buttons out from there and keeps its height.
    const QRectF placed = ExactPlacement::frame(this);
    const qreal offset = placed.top() - y();
    const qreal centre = width() / 2.0;
    qreal lastBottom = kFirstTop - kBottomGap; // an empty grid is as high as its top margin
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int column = i % numberInLine;
        const qreal top = kFirstTop + kRowPitch * (i / numberInLine);
        QRectF frame;
        // At a width of 320 the two columns span 20 to 154 and 160 to 294.
        if (numberInLine == 2) {
            const qreal left = column == 0 ? kSide : centre;
            const qreal right = column == 0 ? centre - kColumnGap : width() - 26;
            frame = QRectF(left, top, qMax(0.0, right - left), kButtonHeight);
        } else {
            frame = QRectF(kSide + column * (kButtonWidth + kColumnGap), top, kButtonWidth, kButtonHeight);
        }
        ExactPlacement::place(m_buttons.at(i), frame.translated(0, offset));
        lastBottom = top + kButtonHeight;
    }
    // Eight buttons in lines of four end at 74 + 32 = 106, so the height is 131; with no buttons
    // it is 7 + 25 = 32.
    const int height = qRound(lastBottom + kBottomGap);
    // Placing the grid can resize it and so run this method again; the comparison ends that once
    // the height fits.
    if (placed.height() != height)
        ExactPlacement::place(this, QRectF(placed.topLeft(), QSizeF(placed.width(), height)));
}
