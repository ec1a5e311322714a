/*
 * Draws one handle of a ScopeSlider and turns key presses and screen-reader requests into moves of
 * it. The handle keeps no position or value of its own: it reads both from the slider, and its
 * moves go out through the slider's stepHandleTo(), so the limits are applied in one place. The
 * accessible wrapper forwards to the same value() and setValue(). Qt learns of that wrapper
 * through installAccessibility(), which has to run before a handle's interface is first asked for,
 * since Qt keeps the interface it made.
 */
#include "ScopeSliderHandle.h"

#include "ui/ExactPlacement.h"
#include "ScopeSlider.h"
#include "foundation/Strings.h"
#include "ui/Images.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace {

// A handle reads as a slider: its value is the value at the handle within the slider's range, and
// setting it moves the handle under the same rules as a drag.
class AccessibleScopeHandle : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleScopeHandle(ScopeSliderHandle *handle) : QAccessibleWidget(handle, QAccessible::Slider) {}

    // The base class knows nothing of the value interface, so without this override Qt would find
    // no value here. The cast matters: the second base lies at another address than the object's
    // start, and the caller gets an untyped pointer.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // Read out as a whole number, while currentValue() keeps the fraction: 37.6 is spoken as
        // "38".
        if (t == QAccessible::Value)
            return QString::number(handle()->value(), 'f', 0);
        // Named after the owner's title, which the owner gives the slider after making it.
        if (t == QAccessible::Name)
            return Strings::localizedFormat(handle()->isLower() ? QStringLiteral("select_scope_lower")
                                                                : QStringLiteral("select_scope_upper"),
                                            {handle()->slider()->accessibleName()});
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return handle()->value(); }
    void setCurrentValue(const QVariant &value) override { handle()->setValue(value.toDouble()); }
    QVariant maximumValue() const override { return double(handle()->slider()->maxValue()); }
    QVariant minimumValue() const override { return double(handle()->slider()->minValue()); }
    // One hundredth of the span, the same distance as one arrow key: 1 on a range of 0 to 100.
    QVariant minimumStepSize() const override { return double(handle()->slider()->valueSpan()) / 100.0; }

private:
    ScopeSliderHandle *handle() const { return static_cast<ScopeSliderHandle *>(widget()); }
};

// Qt offers objects of other classes here too; null leaves them to the next factory. An interface
// that is returned belongs to Qt from then on.
QAccessibleInterface *handleFactory(const QString &, QObject *object)
{
    if (auto *handle = qobject_cast<ScopeSliderHandle *>(object))
        return new AccessibleScopeHandle(handle);
    return nullptr;
}

} // namespace

void ScopeSliderHandle::installAccessibility()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(handleFactory);
    }
}

// The slider is also the Qt parent, so it deletes the handle and m_slider needs no guard.
ScopeSliderHandle::ScopeSliderHandle(ScopeSlider *slider, bool lower)
    : QWidget(slider), m_slider(slider), m_lower(lower)
{
    m_normal = Images::named(QStringLiteral("蓝色"));
    // The highlighted image is named with its file type on the phone; ours is a vector picture.
    m_highlight = Images::named(QStringLiteral("handle_highlight"));
    // The size is in points, not pixels: a 40 x 40 picture at ratio 2 gives 20 x 20, the size also
    // taken when the picture is absent.
    const QSize size = m_normal.isNull() ? QSize(20, 20) : (m_normal.deviceIndependentSize()).toSize();
    resize(size);
    // The slider takes the pointer; the handle is a keyboard and screen-reader stop.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::StrongFocus);
}

void ScopeSliderHandle::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

double ScopeSliderHandle::value() const
{
    return m_lower ? double(m_slider->minSelectedValue()) : double(m_slider->maxSelectedValue());
}

void ScopeSliderHandle::setValue(double value)
{
    // The value read back can differ from the one set, because the slider limits the move and
    // snaps at the ends: on a 0 to 100 range, 0.5 set on the lower handle reads back as 0.
    m_slider->stepHandleTo(m_lower, m_slider->xForValue(value));
}

void ScopeSliderHandle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap &image = (m_highlighted && !m_highlight.isNull()) ? m_highlight : m_normal;
    // Placed on a half point with its bar, it draws there.
    const QRectF drawn = ExactPlacement::drawnRect(this);
    painter.drawPixmap(drawn, image, QRectF(image.rect()));
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 120, 200), 1.5));
        // The inset is half the pen's width, which keeps the whole stroke inside the handle.
        painter.drawEllipse(drawn.adjusted(0.75, 0.75, -0.75, -0.75));
    }
}

void ScopeSliderHandle::keyPressEvent(QKeyEvent *event)
{
    const qreal width = m_slider->sliderBarWidth();
    // Steps count from the handle's present centre, in bar coordinates: on a bar 200 wide an arrow
    // key asks for 2 points and a page key for 20. Targets past an end are not cut here;
    // stepHandleTo() does that.
    const qreal x = m_lower ? m_slider->minHandleX() : m_slider->maxHandleX();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        m_slider->stepHandleTo(m_lower, x - width / 100.0);
        break;
    case Qt::Key_Right:
    case Qt::Key_Up:
        m_slider->stepHandleTo(m_lower, x + width / 100.0);
        break;
    case Qt::Key_PageDown:
        m_slider->stepHandleTo(m_lower, x - width / 10.0);
        break;
    case Qt::Key_PageUp:
        m_slider->stepHandleTo(m_lower, x + width / 10.0);
        break;
    case Qt::Key_Home:
        m_slider->stepHandleTo(m_lower, 0);
        break;
    case Qt::Key_End:
        m_slider->stepHandleTo(m_lower, width);
        break;
    default:
        // The base class ignores the event, so a key without a meaning here goes on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    // Taken even when the handle could not move, so that an arrow key at the end of the bar does
    // not go on to scroll a parent.
    event->accept();
}
