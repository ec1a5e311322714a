/*
 * Follows the keyboard focus through one event filter on the application object, which sees the
 * events of the widgets before they do. Tab turns keyboard mode on before the focus moves, so the
 * FocusIn that follows finds it set and puts the ring on the new control; a mouse press or touch
 * turns it off. One shared state holds the mode, the ring and the control wearing it. The same
 * filter turns Enter into a click on the focused button.
 */
#include "KeyboardFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

const QColor kRingColor(0, 84, 166);
constexpr qreal kRingWidth = 2.0;

// Drawn over the focused control. A focus frame, so screen readers do not count it as a child of the
// control (it is decoration, not content).
class FocusRing : public QFocusFrame
{
public:
    explicit FocusRing(QWidget *parent) : QFocusFrame(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setObjectName(QStringLiteral("KeyboardFocusRing"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the rectangle shrinks by half the pen width to keep the
        // stroke inside the widget: a 100 by 40 ring gets an outline from (1, 1), 98 by 38.
        const QRectF outer = QRectF(rect()).adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2);
        p.setPen(QPen(kRingColor, kRingWidth));
        p.drawRoundedRect(outer, 4, 4);
        p.setPen(QPen(Qt::white, 1.0));
        // The coloured stroke covers 0 to 2 from the edge; this one is centred at 1 + 1.5 = 2.5
        // and covers 2 to 3, so the two touch without overlapping.
        p.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
    }
};

struct State
{
    KeyboardFocus *filter = nullptr;
    bool keyboardMode = false;
    // The ring is a child of the control it covers and is deleted with it; the pointer then reads
    // null and showRing makes a new one.
    QPointer<FocusRing> ring;
    QPointer<QWidget> ringOn;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

void KeyboardFocus::install()
{
    State &s = state();
    if (s.filter || !QCoreApplication::instance())
        return;
    s.filter = new KeyboardFocus;
    s.filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(s.filter);
}

bool KeyboardFocus::isKeyboardMode()
{
    return state().keyboardMode;
}

QWidget *KeyboardFocus::ringWidget()
{
    const State &s = state();
    return s.ring && s.ring->isVisible() ? s.ring.data() : nullptr;
}

QColor KeyboardFocus::ringColor()
{
    return kRingColor;
}

void KeyboardFocus::showRing(QWidget *on)
{
    State &s = state();
    if (!s.ring)
        s.ring = new FocusRing(on);
    else if (s.ring->parentWidget() != on)
        s.ring->setParent(on);
    s.ringOn = on;
    s.ring->setGeometry(on->rect());
    // A change of parent hides a widget, so the ring has to be shown again after it moves.
    s.ring->raise();
    s.ring->show();
}

void KeyboardFocus::hideRing()
{
    State &s = state();
    if (s.ring)
        s.ring->hide();
    s.ringOn = nullptr;
}

bool KeyboardFocus::pressFocusedButton(QWidget *widget)
{
    auto *button = qobject_cast<QAbstractButton *>(widget);
    // A key press that the focused widget ignores goes on to its parents and passes the filter
    // again; the focus check keeps a parent button from being clicked for it.
    if (!button || !button->hasFocus() || !button->isEnabled())
        return false;
    // A default push button (in a dialog) presses itself on Enter.
    if (auto *push = qobject_cast<QPushButton *>(button); push && (push->autoDefault() || push->isDefault()))
        return false;
    button->click();
    return true;
}

bool KeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    State &s = state();
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            s.keyboardMode = true;
        } else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                   !(key->modifiers() & ~Qt::KeypadModifier) && watched->isWidgetType()) {
            if (pressFocusedButton(static_cast<QWidget *>(watched)))
                return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        if (s.keyboardMode) {
            s.keyboardMode = false;
            hideRing();
        }
        break;
    case QEvent::FocusIn:
        if (watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (s.keyboardMode && w->hasFocus() && !w->isWindow() && reason != Qt::MouseFocusReason)
                showRing(w);
        }
        break;
    case QEvent::FocusOut:
        if (watched == s.ringOn)
            hideRing();
        break;
    case QEvent::Resize:
        if (watched == s.ringOn && s.ring)
            s.ring->setGeometry(s.ringOn->rect());
        break;
    case QEvent::ChildAdded:
        // Children added later would cover the ring; keep it on top.
        if (watched == s.ringOn && s.ring && static_cast<QChildEvent *>(event)->child() != s.ring)
            s.ring->raise();
        break;
    default:
        break;
    }
    // The base filter returns false, so the receiver still gets the event after the ring has been
    // updated.
    return QObject::eventFilter(watched, event);
}
