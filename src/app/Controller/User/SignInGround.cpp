#include "SignInGround.h"

#include "ui/PaintedItemInput.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

SignInGround::SignInGround(QWidget *parent) : PaintedGroundView(parent)
{
    m_input = new PaintedItemInput(this, this, [this](int index) {
        if (isLink(index))
            pressLink();
    });
    // The caption is read, never pressed.
    m_input->setPassedOver([this](int index) { return !isLink(index); });
    // The pointing hand only over the link, as over the button it was.
    setMouseTracking(true);
}

void SignInGround::setLink(const QString &text, const QFont &font, const QColor &color, std::function<void()> press)
{
    update(m_linkFrame);
    m_linkText = text;
    m_linkFont = font;
    m_linkColor = color;
    m_linkPress = std::move(press);
    // A stop of the keyboard, as the button was, only while there is a link.
    setFocusPolicy(m_linkPress ? Qt::TabFocus : Qt::NoFocus);
    m_input->reset(-1);
    update(m_linkFrame);
    paintedItemsChanged(this);
}

QFont SignInGround::linkFont() const
{
    return m_linkFont.resolve(font());
}

QSize SignInGround::linkSize() const
{
    // The words and font are the same at every open of a run: measured at the first, not laid out
    // again at each.
    static QHash<std::pair<QString, QFont>, QSize> sizes;
    const std::pair<QString, QFont> key(m_linkText, linkFont());
    auto it = sizes.constFind(key);
    if (it == sizes.cend())
        it = sizes.insert(key, QFontMetrics(key.second).size(Qt::TextShowMnemonic, m_linkText));
    return *it;
}

void SignInGround::setLinkFrame(const QRect &frame)
{
    if (frame == m_linkFrame)
        return;
    update(m_linkFrame);
    m_linkFrame = frame;
    update(m_linkFrame);
    m_input->placeKeyboardRing();
}

void SignInGround::setLinkBefore(QWidget *next)
{
    m_linkBefore = next;
}

void SignInGround::pressLink()
{
    // Copied: the press may close the screen and the ground with it.
    const std::function<void()> press = m_linkPress;
    if (press)
        press();
}

bool SignInGround::linkHasKeyboard() const
{
    return m_linkPress && hasFocus() && m_input->focusItem() == 0;
}

int SignInGround::paintedItemCount() const
{
    return (m_linkPress ? 1 : 0) + (m_caption ? 1 : 0);
}

QRect SignInGround::paintedItemRect(int index) const
{
    return isLink(index) ? m_linkFrame : m_captionFrame.toAlignedRect();
}

QString SignInGround::paintedItemName(int index) const
{
    return isLink(index) ? m_linkText : captionText();
}

QAccessible::Role SignInGround::paintedItemRole(int index) const
{
    return isLink(index) ? QAccessible::Button : QAccessible::StaticText;
}

int SignInGround::paintedItemFocus() const
{
    return m_input->focusItem();
}

QStringList SignInGround::paintedItemActions(int index) const
{
    return isLink(index) ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList();
}

void SignInGround::doPaintedItemAction(int index, const QString &action)
{
    if (isLink(index) && action == QAccessibleActionInterface::pressAction())
        pressLink();
}

void SignInGround::setCaption(const QString &text, const QFont &font, const QColor &color)
{
    // Laid out once here, for its size and for every paint.
    m_captionFont = font;
    m_caption = AttributedString(text, font.resolve(this->font()), color);
    update(m_captionFrame.toAlignedRect());
    paintedItemsChanged(this);
}

QString SignInGround::captionText() const
{
    return m_caption ? m_caption->string() : QString();
}

QFont SignInGround::captionFont() const
{
    return m_caption ? m_caption->baseFont() : font();
}

QColor SignInGround::captionColor() const
{
    return m_caption ? m_caption->baseColor() : QColor();
}

QSizeF SignInGround::captionSize() const
{
    return m_caption ? m_caption->sizeForWidth(0, 1) : QSizeF();
}

void SignInGround::setCaptionFrame(const QRectF &frame)
{
    if (frame == m_captionFrame)
        return;
    update(m_captionFrame.toAlignedRect());
    m_captionFrame = frame;
    update(m_captionFrame.toAlignedRect());
}

int SignInGround::paintedItemWidgetsBefore(int index) const
{
    return widgetsBefore(isLink(index) ? m_linkBefore.data() : m_captionBefore.data());
}

int SignInGround::widgetsBefore(const QWidget *next) const
{
    int before = 0;
    for (const QObject *child : children()) {
        if (child == next)
            return before;
        if (child->isWidgetType() && !static_cast<const QWidget *>(child)->isWindow())
            ++before;
    }
    return before;
}

void SignInGround::mouseMoveEvent(QMouseEvent *event)
{
    if (m_linkPress && m_linkFrame.contains(event->position().toPoint()))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    PaintedGroundView::mouseMoveEvent(event);
}

void SignInGround::changeEvent(QEvent *event)
{
    // The caption's font is filled in from the view's, as a label's from its parent's.
    if (event->type() == QEvent::FontChange && m_caption)
        setCaption(m_caption->string(), m_captionFont, m_caption->baseColor());
    PaintedGroundView::changeEvent(event);
}

void SignInGround::paintEvent(QPaintEvent *event)
{
    PaintedGroundView::paintEvent(event);
    if (!m_caption && !m_linkPress)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_linkPress && event->rect().intersects(m_linkFrame)) {
        // As the flat button drew its title: centred in its box, no face, the same with the keyboard on it.
        p.setFont(linkFont());
        p.setPen(m_linkColor);
        m_linkLine.draw(p, QRectF(m_linkFrame), Qt::AlignHCenter | Qt::AlignVCenter, m_linkText);
    }
    // As the placed label drew it: one line centred in its box.
    if (m_caption)
        m_caption->draw(&p, m_captionFrame, Qt::AlignCenter, 1);
}
