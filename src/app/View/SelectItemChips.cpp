#include "SelectItemChips.h"

#include "MeasuredLabelText.h"
#include "RoundedHairline.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PaintedItemInput.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace {
constexpr int kIconGap = 4;
constexpr qreal kBorderWidth = 0.5;

QFont textFont()
{
    return Fonts::systemFont(15);
}
} // namespace

const QColor SelectItemChips::kSelectedColor(0, 175, 240);
const QColor SelectItemChips::kIdleColor(202, 200, 212);

struct SelectItemChips::Chip
{
    QString text;
    // Measured as a label measures its size hint, once for the program: the chips are made again with
    // the same texts at every open.
    QSize textSize;
    // Shaped once, not at every paint (the chips repaint at each selection and every open).
    KeptTextLine line;
    QRectF frame; // in the parent
    bool selected = false;
};

SelectItemChips::SelectItemChips(std::function<void(int)> press, QWidget *parent)
    : QWidget(parent)
    , m_press(std::move(press))
{
    m_input = new PaintedItemInput(this, this, [this](int index) { pressChip(index); });
    // Reached with Tab and pressed with Space or Enter; a tap leaves the keyboard where it was, as on
    // the phone (the score field keeps it).
    m_input->setTakesFocusOnPress(false);
    // The window draws the keyboard's ring over the chip.
    m_input->setPaintsFocus(false);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

SelectItemChips::~SelectItemChips() = default;

int SelectItemChips::addChip(const QString &text)
{
    auto chip = std::make_unique<Chip>();
    chip->text = text;
    chip->textSize = MeasuredLabelText::size(textFont(), text, Qt::TextExpandTabs);
    m_chips.push_back(std::move(chip));
    paintedItemsChanged(this);
    update();
    return count() - 1;
}

QString SelectItemChips::text(int index) const
{
    return has(index) ? m_chips[size_t(index)]->text : QString();
}

void SelectItemChips::setIconName(const QString &name)
{
    m_icon = Images::named(name);
    update();
}

void SelectItemChips::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

bool SelectItemChips::isSelected(int index) const
{
    return has(index) && m_chips[size_t(index)]->selected;
}

void SelectItemChips::setSelected(int index, bool selected)
{
    if (!has(index) || m_chips[size_t(index)]->selected == selected)
        return;
    m_chips[size_t(index)]->selected = selected;
    QAccessible::State changed;
    changed.checked = true;
    paintedItemStateChanged(this, index, changed);
    update(chipRect(index));
}

void SelectItemChips::pressChip(int index)
{
    if (has(index) && m_press)
        m_press(index);
}

int SelectItemChips::focusChip() const
{
    return m_input->focusItem();
}

void SelectItemChips::setFrames(const std::vector<QRectF> &frames)
{
    QRectF all;
    for (size_t i = 0; i < frames.size() && i < m_chips.size(); ++i) {
        m_chips[i]->frame = frames[i];
        all = all.isNull() ? frames[i] : all.united(frames[i]);
    }
    ExactPlacement::place(this, all);
    m_input->placeKeyboardRing();
    update();
}

QRectF SelectItemChips::frame(int index) const
{
    return has(index) ? m_chips[size_t(index)]->frame : QRectF();
}

QRectF SelectItemChips::face(int index) const
{
    return frame(index).translated(-QPointF(pos()));
}

QRect SelectItemChips::chipRect(int index) const
{
    // The whole points the chip touches, as a view placed at its frame covers.
    return has(index) ? face(index).toAlignedRect() : QRect();
}

QColor SelectItemChips::textColor(int index) const
{
    return isSelected(index) ? kSelectedColor : kIdleColor;
}

QColor SelectItemChips::borderColor(int index) const
{
    return textColor(index);
}

QRect SelectItemChips::textRect(int index) const
{
    if (!has(index))
        return QRect();
    // As wide as the text and centred, so the icon can sit just left of it.
    const Chip &chip = *m_chips[size_t(index)];
    const QSize size = chip.frame.size().toSize();
    const int w = qMin(chip.textSize.width(), size.width());
    return QRect((size.width() - w) / 2, (size.height() - chip.textSize.height()) / 2, w, chip.textSize.height());
}

QRect SelectItemChips::iconRect(int index) const
{
    if (!isSelected(index) || m_icon.isNull())
        return QRect();
    const QSize side = m_icon.deviceIndependentSize().toSize();
    const QRect text = textRect(index);
    return QRect(QPoint(text.x() - kIconGap - side.width(), text.y() + (text.height() - side.height()) / 2), side);
}

QAccessible::State SelectItemChips::paintedItemState(int index) const
{
    QAccessible::State st = PaintedItemSource::paintedItemState(index);
    st.focusable = true;
    st.checkable = true;
    st.checked = isSelected(index);
    return st;
}

QStringList SelectItemChips::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void SelectItemChips::doPaintedItemAction(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::pressAction())
        pressChip(index);
}

void SelectItemChips::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    for (int i = 0; i < count(); ++i)
        if (chipRect(i).intersects(event->rect()))
            paintChip(p, i);
}

void SelectItemChips::paintChip(QPainter &p, int index)
{
    Chip &chip = *m_chips[size_t(index)];
    // At its frame, in whole device pixels, as a picture put there would land: a half point is a whole
    // device pixel at ratio 2, so nothing is smoothed. The painter's own scale, not the widget's ratio:
    // a picture taken of the window may be drawn at another ratio than the screen's.
    const QPointF at = face(index).topLeft();
    const QTransform toDevice = p.deviceTransform();
    const qreal sx = toDevice.m11() > 0 ? toDevice.m11() : 1.0;
    const qreal sy = toDevice.m22() > 0 ? toDevice.m22() : 1.0;
    p.save();
    p.translate(std::floor(at.x() * sx + 0.5) / sx, std::floor(at.y() * sy + 0.5) / sy);
    const QColor color = textColor(index);
    RoundedHairline::paint(p, QRectF(QPointF(), QSizeF(chip.frame.size().toSize())), color, kBorderWidth, m_cornerRadius,
                           RoundedHairline::groundUnder(this));
    // The text centred in its box and the icon at its own size, as labels of them draw them.
    const QRect text = textRect(index);
    p.save();
    p.setClipRect(text);
    p.setFont(textFont());
    p.setPen(color);
    // Tabs expanded as a label expands them; a text without one is drawn the same without the flag.
    const int tabs = chip.text.contains(QLatin1Char('\t')) ? int(Qt::TextExpandTabs) : 0;
    chip.line.draw(p, text, Qt::AlignCenter | Qt::TextForceLeftToRight | tabs, chip.text);
    p.restore();
    const QRect icon = iconRect(index);
    if (!icon.isNull())
        p.drawPixmap(icon.topLeft(), m_icon);
    p.restore();
}
