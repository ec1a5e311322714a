/*
 * Turns mouse and key events that reach a view into taps, and has accessibility present that view
 * as a button. The constructor installs an event filter on the view and stores the recogniser in
 * one of its dynamic properties, where tapFactory and recognizerFor look for it. A mouse release,
 * a key press and the accessible press action all end in simulateTap, which stores the location,
 * emits the signal and then calls the handler.
 */
#include "TapGestureRecognizer.h"

#include "AccessibleTraits.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

constexpr const char *kRecognizerProperty = "_bp_tapRecognizer";
constexpr const char *kCheckedProperty = "_bp_accessibleChecked";
// Largest distance from press to release, tested on each axis by itself: a move of (9, 9) still
// taps, one of (11, 0) does not.
constexpr qreal kSlop = 10.0;

// A tappable view speaks as a button, and its press action taps it.
class TapAccessible : public QAccessibleWidget
{
public:
    explicit TapAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State st = QAccessibleWidget::state();
        const QVariant checked = widget()->property(kCheckedProperty);
        // Unset until setAccessibleChecked is first called, so a plain button is not reported as
        // checkable; a stored false is checkable but unchecked.
        if (checked.isValid()) {
            st.checkable = true;
            st.checked = checked.toBool();
        }
        return st;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction()) {
            if (TapGestureRecognizer *r = TapGestureRecognizer::recognizerFor(widget()))
                r->simulateTap(QRectF(widget()->rect()).center());
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *tapFactory(const QString &className, QObject *object)
{
    if (!AccessibleTraits::isOwnClassLevel(className, object))
        return nullptr;
    // Asked for every widget a screen shows (Qt resolves an interface for each as it is shown or
    // named): a look through the dynamic properties alone, not by name through the class's own first.
    auto *w = qobject_cast<QWidget *>(object);
    if (w && w->dynamicPropertyNames().contains(QByteArrayView(kRecognizerProperty)))
        return new TapAccessible(w);
    return nullptr;
}

void installFactoryOnce()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(tapFactory);
        installed = true;
    }
}

} // namespace

TapGestureRecognizer::TapGestureRecognizer(QWidget *view, Handler handler)
    : QObject(view)
    , m_view(view)
    , m_handler(std::move(handler))
{
    installFactoryOnce();
    if (view) {
        view->installEventFilter(this);
        view->setProperty(kRecognizerProperty, QVariant::fromValue(static_cast<QObject *>(this)));
        view->setCursor(Qt::PointingHandCursor);
        // Reached with Tab and pressed with Space or Enter, as a button is. (Not by a click: a tap on
        // a chip leaves the focus where it was, as on the phone.)
        if (view->focusPolicy() == Qt::NoFocus)
            view->setFocusPolicy(Qt::TabFocus);
        // An interface made for the view before it became tappable would keep speaking of a plain
        // view; drop it so the next query makes the button one.
        if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(view))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    }
}

TapGestureRecognizer::~TapGestureRecognizer()
{
    // A later recogniser on the same view has overwritten the property and must stay findable. An
    // invalid QVariant removes a dynamic property, so tapFactory stops matching the view.
    if (m_view && recognizerFor(m_view) == this)
        m_view->setProperty(kRecognizerProperty, QVariant());
}

QWidget *TapGestureRecognizer::view() const
{
    return m_view;
}

QPointF TapGestureRecognizer::locationInView(const QWidget *view) const
{
    // Other views are reached through global coordinates, so they need not be a parent or child of
    // this one.
    if (!view || view == m_view || !m_view)
        return m_location;
    return view->mapFromGlobal(m_view->mapToGlobal(m_location));
}

int TapGestureRecognizer::numberOfTapsRequired() const { return m_taps; }
// Values out of range are clamped: 0 becomes 1 and 5 becomes 2.
void TapGestureRecognizer::setNumberOfTapsRequired(int taps) { m_taps = qBound(1, taps, 2); }
bool TapGestureRecognizer::isEnabled() const { return m_enabled; }
void TapGestureRecognizer::setEnabled(bool enabled) { m_enabled = enabled; }

QVariant TapGestureRecognizer::customData() const
{
    return property("_bp_customData");
}

void TapGestureRecognizer::setCustomData(const QVariant &data)
{
    setProperty("_bp_customData", data);
}

TapGestureRecognizer *TapGestureRecognizer::recognizerFor(const QWidget *view)
{
    if (!view)
        return nullptr;
    return qobject_cast<TapGestureRecognizer *>(view->property(kRecognizerProperty).value<QObject *>());
}

void TapGestureRecognizer::setAccessibleChecked(QWidget *view, bool checked)
{
    if (!view)
        return;
    const QVariant before = view->property(kCheckedProperty);
    view->setProperty(kCheckedProperty, checked);
    // The first call notifies even for false, since it makes the view checkable; repeating the
    // same value stays silent.
    if (before.isValid() && before.toBool() == checked)
        return;
    QAccessible::State changed;
    // Marks which state bit changed, not its new value; that is read back through
    // TapAccessible::state.
    changed.checked = true;
    QAccessibleStateChangeEvent event(view, changed);
    QAccessible::updateAccessibility(&event);
}

void TapGestureRecognizer::simulateTap(const QPointF &pointInView)
{
    if (!m_enabled)
        return;
    m_location = pointInView;
    // A slot on the signal may delete this recogniser, so the guard is checked before m_handler is
    // touched.
    QPointer<TapGestureRecognizer> self(this);
    emit recognized(this);
    if (self && m_handler)
        m_handler(this);
}

bool TapGestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view || !m_enabled)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool pressKey = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries the keypad modifier, so that one is let through; other modifiers
        // leave the key to the view. Ignoring auto-repeat makes a held key tap once.
        if (pressKey && !(key->modifiers() & ~Qt::KeypadModifier) && !key->isAutoRepeat() && m_view) {
            simulateTap(QRectF(m_view->rect()).center());
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        // When two taps are required, a single press does not arm m_pressed, so its release falls
        // through to the base filter.
        if (me->button() == Qt::LeftButton && m_taps == 1) {
            m_pressed = true;
            m_pressAt = me->position();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        // Qt delivers a quick second press as a double click instead of a press. Arming here gives
        // two quick clicks two taps when one is required, and a single tap, on the last release,
        // when two are.
        if (me->button() == Qt::LeftButton) {
            m_pressed = true;
            m_pressAt = me->position();
            if (m_taps == 2)
                return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton || !m_pressed)
            break;
        // Cleared before simulateTap because the handler may delete this object; no member is read
        // after that call.
        m_pressed = false;
        const QPointF d = me->position() - m_pressAt;
        const bool inside = m_view && QRectF(m_view->rect()).contains(me->position());
        if (inside && qAbs(d.x()) <= kSlop && qAbs(d.y()) <= kSlop)
            simulateTap(me->position());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
