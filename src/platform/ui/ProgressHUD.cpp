#include "ProgressHUD.h"

#include "foundation/Strings.h"

#include "AccessibleAlert.h"
#include "AccessibleTraits.h"
#include "Animations.h"
#include "AppWindow.h"
#include "Fonts.h"
#include "PaintCache.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QTouchEvent>
#include <QWindow>

#include <typeinfo>

namespace {

// Room around the icon for the pen's width (3) and its round caps.
constexpr int kIconMargin = 2;

class HudOverlay : public QWidget
{
public:
    explicit HudOverlay(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("ProgressHUD"));
        m_label = new QLabel(this);
        m_label->setTextFormat(Qt::PlainText);
        m_label->setWordWrap(true);
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setFont(Fonts::systemFont(15));
        m_spin.setInterval(80);
        QObject::connect(&m_spin, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 30) % 360;
            update(m_box); // the spinner turns inside the box; nothing else changes
        });
    }

    void configure(ProgressHUD::Mode mode, const QString &status, ProgressHUD::MaskType mask,
                   const QColor &bg, const QColor &fg)
    {
        m_mode = mode;
        m_mask = mask;
        m_bg = bg;
        m_fg = fg;
        setAttribute(Qt::WA_TransparentForMouseEvents, mask == ProgressHUD::MaskType::None);
        m_label->setText(status);
        m_label->setVisible(!status.isEmpty());
        m_label->setAccessibleName(status);
        QPalette pal = m_label->palette();
        pal.setColor(QPalette::WindowText, fg);
        m_label->setPalette(pal);
        setAccessibleName(status.isEmpty() ? Strings::localized(QStringLiteral("accessibility_loading")) : status);
        if (mode == ProgressHUD::Mode::Spinner && Animations::enabled())
            m_spin.start();
        else
            m_spin.stop();
        update();
    }

    // Centres the box in area (the window's rect). Unless it dims the window, the overlay covers its
    // box alone, so that showing, hiding or turning it repaints no more than the box; a clear mask
    // blocks touches beside it through the window's input (InputBlock), not by covering the page.
    void place(const QRect &area)
    {
        const QRect box = boxIn(area);
        const bool covers = m_mask == ProgressHUD::MaskType::Black;
        setGeometry(covers ? area : box);
        m_box = covers ? box : QRect(QPoint(0, 0), box.size());
        const bool hasIcon = m_mode == ProgressHUD::Mode::Spinner || m_mode == ProgressHUD::Mode::Success ||
                             m_mode == ProgressHUD::Mode::Error;
        const int textTop = hasIcon ? m_box.top() + 60 : m_box.top() + (m_box.height() - m_textSize.height()) / 2;
        m_label->setGeometry(m_box.left() + 16, textTop, m_box.width() - 32, m_textSize.height());
        update();
    }

    QRect boxRect() const { return m_box; }
    ProgressHUD::Mode mode() const { return m_mode; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_mask == ProgressHUD::MaskType::Black)
            p.fillRect(rect(), QColor(0, 0, 0, 128));
        // The box and its icon are kept pictures: a turning spinner is one of twelve, so turning it
        // copies pictures rather than drawing the rounded box and the arc again every frame.
        PaintCache::draw(p, m_box, QStringLiteral("hud-box:") + QString::number(m_bg.rgba(), 16), [this](QPainter &box) {
            box.setRenderHint(QPainter::Antialiasing);
            box.setPen(Qt::NoPen);
            box.setBrush(m_bg);
            box.drawRoundedRect(QRect(QPoint(0, 0), m_box.size()), 14, 14);
        });
        if (m_mode != ProgressHUD::Mode::Spinner && m_mode != ProgressHUD::Mode::Success && m_mode != ProgressHUD::Mode::Error)
            return;
        const QString icon = QStringLiteral("hud-icon:") + QString::number(int(m_mode)) + u':'
                             + QString::number(m_mode == ProgressHUD::Mode::Spinner ? m_angle : 0) + u':' + QString::number(m_fg.rgba(), 16);
        PaintCache::draw(p, iconArea(), icon, [this](QPainter &area) { paintIcon(area); });
    }

    // The 28-point icon's place in the box, with room around it for the pen's width.
    QRect iconArea() const
    {
        return QRect(m_box.center().x() - 14 - kIconMargin, m_box.top() + 16 - kIconMargin, 28 + 2 * kIconMargin, 28 + 2 * kIconMargin);
    }

    // The icon of the mode, in an area of iconArea()'s size.
    void paintIcon(QPainter &p) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF icon(kIconMargin, kIconMargin, 28, 28);
        p.setPen(QPen(m_fg, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        switch (m_mode) {
        case ProgressHUD::Mode::Spinner:
            p.drawArc(icon, -m_angle * 16, 270 * 16);
            break;
        case ProgressHUD::Mode::Success:
            p.drawPolyline(QPolygonF({icon.topLeft() + QPointF(4, 15), icon.topLeft() + QPointF(11, 22),
                                      icon.topLeft() + QPointF(25, 6)}));
            break;
        case ProgressHUD::Mode::Error:
            p.drawLine(icon.topLeft() + QPointF(5, 5), icon.bottomRight() - QPointF(5, 5));
            p.drawLine(icon.topRight() + QPointF(-5, 5), icon.bottomLeft() + QPointF(5, -5));
            break;
        default:
            break;
        }
    }

    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }

private:
    // The box for the shown mode and text, centred in area; notes the text's size.
    QRect boxIn(const QRect &area)
    {
        const bool hasIcon = m_mode == ProgressHUD::Mode::Spinner || m_mode == ProgressHUD::Mode::Success ||
                             m_mode == ProgressHUD::Mode::Error;
        const int maxText = qMin(240, area.width() - 80);
        m_textSize = QSize(0, 0);
        if (!m_label->text().isEmpty()) {
            const QFontMetrics fm(m_label->font());
            const QRect br = fm.boundingRect(QRect(0, 0, maxText, 1000), Qt::TextWordWrap | Qt::AlignCenter,
                                             m_label->text());
            m_textSize = br.size();
        }
        const int w = qMax(hasIcon ? 100 : 0, m_textSize.width() + 32);
        const int h = (hasIcon ? 60 : 16) + m_textSize.height() + (m_textSize.height() ? 16 : 0);
        return QRect(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, qMax(h, hasIcon ? 100 : 0));
    }

    QLabel *m_label = nullptr;
    QTimer m_spin;
    int m_angle = 0;
    ProgressHUD::Mode m_mode = ProgressHUD::Mode::Hidden;
    ProgressHUD::MaskType m_mask = ProgressHUD::MaskType::None;
    QColor m_bg;
    QColor m_fg;
    QRect m_box; // in the overlay's own coordinates
    QSize m_textSize;
};

// While a mask is shown, presses, wheels and touches that land on the window beside the box are
// dropped, as a mask covering the window would take them: watched where the window's input arrives
// and tried against what lies under the point. Releases and moves still pass, so that nothing
// pressed before the mask stays down; what was raised above the box (an alert) still takes touches.
class InputBlock : public QObject
{
public:
    QPointer<QWidget> overlay;
    QPointer<QWindow> watched; // the overlay's window, where touches arrive

    bool eventFilter(QObject *, QEvent *event) override
    {
        QPointF at;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            at = static_cast<const QSinglePointEvent *>(event)->position();
            break;
        case QEvent::TouchBegin: {
            const auto *touch = static_cast<const QTouchEvent *>(event);
            if (touch->points().isEmpty())
                return false;
            at = touch->points().first().position();
            break;
        }
        default:
            return false;
        }
        return overlay && overlay->isVisible() && liesBelow(at.toPoint());
    }

private:
    // Whether what a touch at this point of the window reaches is the window or lies under the box.
    bool liesBelow(const QPoint &at) const
    {
        QWidget *host = overlay->parentWidget();
        QWidget *layer = host->childAt(at);
        if (!layer)
            return true; // the window itself
        while (layer->parentWidget() != host)
            layer = layer->parentWidget();
        if (layer == overlay)
            return false; // the box takes its own touches
        const QObjectList &stack = host->children(); // bottom first
        return stack.indexOf(layer) < stack.indexOf(overlay);
    }
};

// The overlay speaks as an alert while it shows a text (info, success, error), so screen readers
// read it out; a spinner alone is a busy indicator.
class HudAccessible : public QAccessibleWidget
{
public:
    explicit HudAccessible(HudOverlay *overlay) : QAccessibleWidget(overlay, QAccessible::AlertMessage) {}

    QAccessible::Role role() const override
    {
        return static_cast<HudOverlay *>(widget())->mode() == ProgressHUD::Mode::Spinner ? QAccessible::ProgressBar
                                                                                       : QAccessible::AlertMessage;
    }
};

QAccessibleInterface *hudAccessibleFactory(const QString &className, QObject *object)
{
    // Only widgets can be the overlay; other objects (the web view's scene items among them) are not
    // cast at all.
    if (!object || !object->isWidgetType() || !AccessibleTraits::isOwnClassLevel(className, object))
        return nullptr;
    // The overlay's exact type: nothing derives from it, and a failing cast would search the ancestry
    // of every widget shown.
    if (typeid(*object) == typeid(HudOverlay))
        return new HudAccessible(static_cast<HudOverlay *>(object));
    return nullptr;
}

struct HudState
{
    ProgressHUD::Mode mode = ProgressHUD::Mode::Hidden;
    QString status;
    ProgressHUD::MaskType mask = ProgressHUD::MaskType::None;
    QColor background = QColor(255, 255, 255, 240);
    QColor foreground = Qt::black;
    double durationScale = 1.0;
    QPointer<HudOverlay> overlay;
    QTimer *dismissTimer = nullptr;
    InputBlock *inputBlock = nullptr; // watches the window while a mask is shown
};

void blockInput(HudState &s, bool block)
{
    if (!s.inputBlock)
        s.inputBlock = new InputBlock;
    if (s.inputBlock->watched)
        s.inputBlock->watched->removeEventFilter(s.inputBlock);
    s.inputBlock->overlay = s.overlay.data();
    s.inputBlock->watched = block && s.overlay ? s.overlay->window()->windowHandle() : nullptr;
    if (s.inputBlock->watched)
        s.inputBlock->watched->installEventFilter(s.inputBlock);
}

HudState &state()
{
    static HudState s;
    if (!s.dismissTimer) {
        s.dismissTimer = new QTimer;
        s.dismissTimer->setSingleShot(true);
        QObject::connect(s.dismissTimer, &QTimer::timeout, [] { ProgressHUD::dismiss(); });
    }
    return s;
}

void present(ProgressHUD::Mode mode, const QString &status, ProgressHUD::MaskType mask)
{
    HudState &s = state();
    s.dismissTimer->stop();
    s.mode = mode;
    s.status = status;
    s.mask = mask;
    AppWindow *window = AppWindow::keyWindow();
    if (s.overlay && s.overlay->parentWidget() != window) {
        s.overlay->deleteLater();
        s.overlay = nullptr;
    }
    if (window) {
        if (!s.overlay) {
            static const bool factoryInstalled = [] {
                QAccessible::installFactory(hudAccessibleFactory);
                return true;
            }();
            Q_UNUSED(factoryInstalled);
            s.overlay = new HudOverlay(window);
        }
        // A new text over one still shown appears anew, so it is announced as the first was.
        if (s.overlay->isVisible())
            s.overlay->hide();
        s.overlay->configure(mode, status, mask, s.background, s.foreground);
        s.overlay->place(window->rect());
        s.overlay->show();
        s.overlay->raise();
        blockInput(s, mask != ProgressHUD::MaskType::None);
        if (mode != ProgressHUD::Mode::Spinner)
            AccessibleAlert::raise(s.overlay.data());
    }
    if (mode != ProgressHUD::Mode::Spinner)
        s.dismissTimer->start(ProgressHUD::displayDurationMs(status));
}

} // namespace

void ProgressHUD::show(const QString &status, MaskType mask)
{
    present(Mode::Spinner, status, mask);
}

void ProgressHUD::showInfo(const QString &status, MaskType mask)
{
    present(Mode::Info, status, mask);
}

void ProgressHUD::showSuccess(const QString &status, MaskType mask)
{
    present(Mode::Success, status, mask);
}

void ProgressHUD::showError(const QString &status, MaskType mask)
{
    present(Mode::Error, status, mask);
}

void ProgressHUD::dismiss()
{
    HudState &s = state();
    s.dismissTimer->stop();
    s.mode = Mode::Hidden;
    s.status.clear();
    s.mask = MaskType::None;
    if (s.overlay)
        s.overlay->hide();
    blockInput(s, false);
}

void ProgressHUD::dismissWithDelay(int ms)
{
    if (ms <= 0) {
        dismiss();
        return;
    }
    state().dismissTimer->start(ms);
}

bool ProgressHUD::isVisible()
{
    return state().mode != Mode::Hidden;
}

ProgressHUD::Mode ProgressHUD::mode()
{
    return state().mode;
}

QString ProgressHUD::status()
{
    return state().status;
}

ProgressHUD::MaskType ProgressHUD::maskType()
{
    return state().mask;
}

bool ProgressHUD::letsTouchesThrough()
{
    return !isVisible() || state().mask == MaskType::None;
}

void ProgressHUD::setBackgroundColor(const QColor &color) { state().background = color; }
void ProgressHUD::setForegroundColor(const QColor &color) { state().foreground = color; }
QColor ProgressHUD::backgroundColor() { return state().background; }
QColor ProgressHUD::foregroundColor() { return state().foreground; }

int ProgressHUD::displayDurationMs(const QString &status)
{
    const double seconds = qBound(1.5, status.size() * 0.06 + 0.5, 5.0);
    return int(seconds * 1000.0 * state().durationScale);
}

void ProgressHUD::setDurationScaleForTesting(double factor)
{
    state().durationScale = factor;
}

QWidget *ProgressHUD::overlayWidget()
{
    HudState &s = state();
    return (s.overlay && s.mode != Mode::Hidden) ? s.overlay.data() : nullptr;
}
