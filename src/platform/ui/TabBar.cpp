/*
 * Draws the bar along the bottom with one checkable button per item, and reports taps without
 * acting on them. A click on a button puts its checked state back to the bar's own selection and
 * emits itemTapped; the selection moves when the listener answers with setSelectedIndex.
 * m_selected is an index into m_buttons, and setItems resets it to -1, so whoever replaces the
 * items must select again afterwards. Buttons read image, title and insets from their item as they
 * paint, and an item's changed signal makes them refresh.
 */
#include "TabBar.h"

#include "Appearance.h"
#include "ButtonAccessible.h"
#include "Fonts.h"
#include "TabBarItem.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace {

// A tab reads as a page tab that is checked (and selected) only while its screen is shown. Pressing
// or toggling it through accessibility taps it, so the bar and the controller decide as for a click;
// a plain toggle would check a tab whose screen never came.
class TabBarButtonAccessible : public ButtonAccessible
{
public:
    explicit TabBarButtonAccessible(TabBarButton *button)
        : ButtonAccessible(button, QAccessible::PageTab)
    {}

    QAccessible::State state() const override
    {
        QAccessible::State st = ButtonAccessible::state();
        st.checkable = true;
        st.checked = button()->isChecked();
        st.selectable = true;
        st.selected = button()->isChecked();
        return st;
    }

    // A disabled tab offers just the actions of the base class, so press and toggle are not
    // announced while they cannot work.
    QStringList actionNames() const override
    {
        QStringList names;
        if (button()->isEnabled())
            names << pressAction() << toggleAction();
        return names + ButtonAccessible::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (!tapFor(name))
            ButtonAccessible::doAction(name);
    }
};

// Qt asks with each class name up the object's inheritance chain, so a match on this name makes
// the cast valid. Returning nullptr leaves the object to the other factories.
QAccessibleInterface *tabAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TabBarButton") && object && object->isWidgetType())
        return new TabBarButtonAccessible(static_cast<TabBarButton *>(object));
    return nullptr;
}

} // namespace

TabBarButton::TabBarButton(TabBarItem *item, QWidget *parent)
    : QAbstractButton(parent)
    , m_item(item)
{
    // A function-local static runs its initializer once, so the first tab installs the factory and
    // later ones skip it.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(tabAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setCheckable(true);
    // An exclusive button refuses to be unchecked from code, but setSelectedIndex must be able to
    // uncheck every tab, as it does for -1.
    setAutoExclusive(false);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    if (item)
        connect(item, &TabBarItem::changed, this, &TabBarButton::sync);
    sync();
}

TabBarItem *TabBarButton::item() const
{
    return m_item;
}

// Image and insets are not copied here: the repaint reads them from the item. After the item is
// deleted the name and text become empty.
void TabBarButton::sync()
{
    const QString label = m_item ? m_item->accessibilityLabel() : QString();
    setAccessibleName(label);
    setText(m_item ? m_item->title() : QString());
    update();
}

// A 30 x 30 image in an untitled button 80 wide and 49 high lands at x 25, y 4.5. Insets of top 6
// and bottom -6 then move it down by 6 and keep its size, while positive values on both sides
// shrink it.
QRectF TabBarButton::imageRect() const
{
    if (!m_item)
        return {};
    const QPixmap pix = isChecked() ? m_item->selectedImage() : m_item->image();
    const QSizeF s = pix.isNull() ? QSizeF(0, 0) : pix.deviceIndependentSize();
    const bool hasTitle = !m_item->title().isEmpty();
    // Without a title the image keeps the title's room below it, as the platform does; items move it
    // with their insets.
    const qreal top = hasTitle ? 4.0 : (height() - s.height()) / 2.0 - 5.0;
    QRectF r((width() - s.width()) / 2.0, top, s.width(), s.height());
    const QMargins in = m_item->imageInsets();
    return r.adjusted(in.left(), in.top(), -in.right(), -in.bottom());
}

void TabBarButton::paintEvent(QPaintEvent *)
{
    if (!m_item)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap pix = isChecked() ? m_item->selectedImage() : m_item->image();
    // The source rectangle is in device pixels and the target in points: a 60 x 60 pixmap with
    // ratio 2 is read whole and drawn 30 x 30.
    if (!pix.isNull())
        p.drawPixmap(imageRect(), pix, QRectF(QPointF(0, 0), QSizeF(pix.size())));
    if (!m_item->title().isEmpty()) {
        auto *bar = qobject_cast<TabBar *>(parentWidget());
        p.setPen(isChecked() && bar ? bar->tintColor() : QColor(146, 146, 146));
        p.setFont(Fonts::systemFont(10));
        p.drawText(QRectF(0, height() - 16, width(), 14), Qt::AlignCenter, m_item->title());
    }
}

TabBar::TabBar(QWidget *parent)
    : QWidget(parent)
    , m_tint(Appearance::tabBarTintColor())
{
    setFixedHeight(kHeight);
}

void TabBar::setItems(const QList<TabBarItem *> &items)
{
    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new TabBarButton(items[i], this);
        // Qt has already toggled the button when clicked arrives. Tapping tab 2 while 0 is
        // selected unchecks 2 again until setSelectedIndex(2) comes; tapping the selected tab
        // checks it again.
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            // The controller decides; until it does the old item stays selected.
            m_buttons[i]->setChecked(i == m_selected);
            emit itemTapped(i);
        });
        // A child added to a parent that is already visible stays hidden until it is shown.
        b->show();
        m_buttons.append(b);
    }
    m_selected = -1;
    relayout();
}

QList<TabBarButton *> TabBar::buttons() const
{
    return m_buttons;
}

void TabBar::moveToEndOfFocusChain()
{
    if (m_buttons.isEmpty())
        return;
    QWidget *top = window();
    // The last control Tab can reach now (shown, taking Tab) that is not one of the tabs.
    QWidget *last = nullptr;
    // The focus chain is a ring, so the walk ends on coming back to the window. The cast serves
    // just to compare addresses; w may be any widget.
    for (QWidget *w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
            !m_buttons.contains(static_cast<TabBarButton *>(w)))
            last = w;
    if (!last)
        return;
    // Each call places its second widget right behind its first, so the tabs must be chained from
    // the first onwards.
    QWidget::setTabOrder(last, m_buttons.first());
    for (int i = 1; i < m_buttons.size(); ++i)
        QWidget::setTabOrder(m_buttons[i - 1], m_buttons[i]);
}

int TabBar::selectedIndex() const
{
    return m_selected;
}

// An index outside the buttons, such as -1, leaves every tab unchecked. No itemTapped is emitted,
// so the controller can call this while handling one.
void TabBar::setSelectedIndex(int index)
{
    m_selected = index;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
}

QColor TabBar::tintColor() const { return m_tint; }
void TabBar::setTintColor(const QColor &color) { m_tint = color; update(); }
QColor TabBar::backgroundColor() const { return m_background; }
void TabBar::setBackgroundColor(const QColor &color) { m_background = color; update(); }
QPixmap TabBar::backgroundImage() const { return m_backgroundImage; }
void TabBar::setBackgroundImage(const QPixmap &image) { m_backgroundImage = image; update(); }
QPixmap TabBar::shadowImage() const { return m_shadowImage; }
void TabBar::setShadowImage(const QPixmap &image) { m_shadowImage = image; update(); }

void TabBar::relayout()
{
    if (m_buttons.isEmpty())
        return;
    const int n = m_buttons.size();
    // Both edges come from the full width, so rounding leaves no gap: 320 over three tabs gives
    // edges 0, 106, 213, 320 and widths 106, 107, 107.
    for (int i = 0; i < n; ++i) {
        const int x0 = width() * i / n;
        const int x1 = width() * (i + 1) / n;
        m_buttons[i]->setGeometry(x0, 0, x1 - x0, height());
    }
}

void TabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    // The image is stretched over the whole bar, and the colour beneath shows through where it is
    // transparent.
    if (!m_backgroundImage.isNull())
        p.drawPixmap(rect(), m_backgroundImage);
    // The shadow image runs along the top edge at its own height (one point for a 1 x 1 image).
    if (!m_shadowImage.isNull()) {
        const qreal h = m_shadowImage.deviceIndependentSize().height();
        p.drawPixmap(QRectF(0, 0, width(), h), m_shadowImage, QRectF(QPointF(0, 0), QSizeF(m_shadowImage.size())));
    } else {
        p.fillRect(QRectF(0, 0, width(), 0.5), QColor(0, 0, 0, 77));
    }
}
