/*
 * Paints a translucent black veil whose visibility follows its opacity, and turns a left click or
 * an accessible press into tapped(). Both kinds of input end in tap(), which sends nothing while
 * the opacity is 0. A new veil is hidden and has no size, so the owner has to give it a geometry
 * as well as an opacity before it covers anything.
 */
#include "DimmingView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The veil reads as a button whose press action taps it.
class DimmingViewAccessible : public QAccessibleWidget
{
public:
    explicit DimmingViewAccessible(DimmingView *view) : QAccessibleWidget(view, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            static_cast<DimmingView *>(widget())->tap();
    }
};

// A null result leaves the object to Qt's other accessibility factories. The class name check is
// what makes the cast to DimmingView valid.
QAccessibleInterface *dimmingAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("DimmingView") && object && object->isWidgetType())
        return new DimmingViewAccessible(static_cast<DimmingView *>(object));
    return nullptr;
}

} // namespace

DimmingView::DimmingView(QWidget *window, qreal alpha)
    : QWidget(window), m_alpha(alpha)
{
    // The static initialiser installs the factory once per process, however many veils are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(dimmingAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

qreal DimmingView::opacity() const
{
    return m_opacity;
}

void DimmingView::setOpacity(qreal opacity)
{
    m_opacity = std::clamp(opacity, 0.0, 1.0);
    const bool dimming = m_opacity > 0;
    // The veil is raised only when it goes from hidden to shown; later steps of a fade just
    // repaint and leave the stacking order alone.
    if (dimming && !isVisible()) {
        show();
        raise();
    } else if (!dimming && isVisible()) {
        hide();
    }
    update();
}

bool DimmingView::isDimming() const
{
    return m_opacity > 0;
}

void DimmingView::tap()
{
    if (isDimming())
        emit tapped();
}

void DimmingView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor veil(Qt::black);
    // The two factors multiply: a veil alpha of 0.6 at opacity 0.5 paints black at 0.3.
    veil.setAlphaF(float(m_alpha * m_opacity));
    p.fillRect(rect(), veil);
}

void DimmingView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // Accepted whichever button it is, since an ignored press would travel on to the parent
    // window.
    event->accept();
}

void DimmingView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A tap needs a left press that began on the veil and a left release still inside it; dragging
    // off before releasing cancels it.
    if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_pressed = false;
        tap();
    }
    m_pressed = false;
}
