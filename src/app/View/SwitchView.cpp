#include "SwitchView.h"

#include "SwitchViewDelegate.h"

#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <cmath>

namespace {

constexpr int kMaxTabs = 99;
constexpr int kTabHeight = 38;
constexpr int kUnderlineWidth = 40;
constexpr int kUnderlineHeight = 3;
const QColor kBottomLineColor(220, 220, 220);
const char *const kTagProperty = "tag";

// A tab of the strip: its title alone, in its colour, over the strip's white. Painted here rather
// than through a style sheet, whose style each button would carry and which every change of colour
// would apply anew; the colour is the tab's own, not a palette's, so changing it resolves nothing.
class SwitchTabButton : public QPushButton
{
public:
    explicit SwitchTabButton(QWidget *parent) : QPushButton(parent) {}

    QColor titleColor() const { return m_color; }
    void setTitleColor(const QColor &color)
    {
        if (color == m_color)
            return;
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(m_color);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
        if (hasFocus()) { // where the keyboard is
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
        }
    }

private:
    QColor m_color;
};

void setTitleColor(QPushButton *button, const QColor &color)
{
    static_cast<SwitchTabButton *>(button)->setTitleColor(color);
}

} // namespace

const QColor SwitchView::kChosenColor(0, 175, 240);
const QColor SwitchView::kFirstIdleColor(202, 200, 212);
const QColor SwitchView::kIdleColor(181, 181, 181);

SwitchView::SwitchView(QWidget *parent) : BaseCustomView(parent) {}

SwitchView::SwitchView(const QRect &frame, QWidget *parent) : BaseCustomView(frame, parent) {}

QStringList SwitchView::itemArr() const
{
    return m_itemArr;
}

void SwitchView::setItemArr(const QStringList &items)
{
    m_itemArr = items;
}

SwitchViewDelegate *SwitchView::delegate() const
{
    return m_delegate;
}

void SwitchView::setDelegate(SwitchViewDelegate *delegate)
{
    m_delegate = delegate;
}

void SwitchView::loadSubviews()
{
    const int count = int(std::min<qsizetype>(m_itemArr.size(), kMaxTabs));
    AccessibleTraits::setPageTabList(this);
    // The tabs take the strip's font as they are made, rather than each resolving one of its own.
    setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15));
    // Placed before they are shown, so showing them measures nothing; with the strip not yet shown
    // they appear with it.
    const bool showNow = isVisible();
    for (int i = 0; i < count; ++i) {
        auto *button = new SwitchTabButton(this);
        // A page tab before it has a title, so screen readers never see it as a plain button.
        AccessibleTraits::setPageTab(button, i == 0);
        button->setText(m_itemArr.at(i));
        button->setProperty(kTagProperty, i);
        button->setFlat(true);
        button->setFocusPolicy(Qt::StrongFocus);
        setTitleColor(button, i == 0 ? kChosenColor : kFirstIdleColor);
        QPointer<QPushButton> guarded(button);
        connect(button, &QPushButton::clicked, this, [this, guarded] {
            if (guarded)
                clickItem(guarded);
        });
        m_buttons << button;
    }
    m_built = true;
    m_underlineUnder = 0;
    layoutTabs();
    if (showNow) {
        for (QPushButton *button : std::as_const(m_buttons))
            button->show();
    }
}

void SwitchView::layoutTabs()
{
    const int count = int(m_buttons.size());
    if (count > 0) {
        // Equal shares: tab i spans [i * w / n, (i + 1) * w / n), rounded to whole points.
        for (int i = 0; i < count; ++i) {
            const int left = int(std::lround(qreal(width()) * i / count));
            const int right = int(std::lround(qreal(width()) * (i + 1) / count));
            m_buttons[i]->setGeometry(left, 0, right - left, kTabHeight);
        }
    }
    QRectF underline;
    if (m_underlineUnder >= 0 && m_underlineUnder < count) {
        // Under the middle of the tab's equal share, not of its rounded button.
        const qreal centre = qreal(width()) * (m_underlineUnder + 0.5) / count;
        underline = QRectF(centre - kUnderlineWidth / 2.0, height() - kUnderlineHeight, kUnderlineWidth, kUnderlineHeight);
    }
    if (underline != m_underlineRect) {
        update(m_underlineRect.toAlignedRect());
        update(underline.toAlignedRect());
        m_underlineRect = underline;
    }
}

void SwitchView::paintEvent(QPaintEvent *event)
{
    BaseCustomView::paintEvent(event);
    if (!m_built)
        return;
    QPainter painter(this);
    if (!m_underlineRect.isEmpty())
        painter.fillRect(m_underlineRect, kChosenColor);
    // The bottom line is a hairline over the underline's lowest half point.
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), kBottomLineColor);
}

QWidget *SwitchView::viewWithTag(int tag) const
{
    return buttonAt(tag);
}

QPushButton *SwitchView::buttonAt(int index) const
{
    return index >= 0 && index < m_buttons.size() ? m_buttons.at(index) : nullptr;
}

QColor SwitchView::titleColor(int index) const
{
    QPushButton *button = buttonAt(index);
    return button ? static_cast<SwitchTabButton *>(button)->titleColor() : QColor();
}

void SwitchView::clickItem(QPushButton *button)
{
    const int index = button ? button->property(kTagProperty).toInt() : -1;
    if (index < 0 || index >= m_buttons.size())
        return;
    for (QPushButton *b : std::as_const(m_buttons)) {
        setTitleColor(b, kIdleColor);
        AccessibleTraits::setPageTab(b, b == button);
    }
    setTitleColor(button, kChosenColor);
    m_underlineUnder = index;
    layoutTabs();
    if (m_delegate)
        m_delegate->didSelectItem(index);
}

void SwitchView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutTabs();
}
