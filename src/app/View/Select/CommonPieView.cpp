/*
 * Paints a share of a circle as a wedge inside a thin ring, with the figure on top. The setters
 * store what they are given and ask for a repaint; paintEvent then works from that stored state,
 * taking the wedge's angle from sweepDegrees. An accessibility factory, shared by the whole
 * process, reads the same stored text when a screen reader asks for the name.
 */
#include "CommonPieView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

class PieAccessible : public QAccessibleWidget
{
public:
    explicit PieAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<CommonPieView *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *pieFactory(const QString &className, QObject *object)
{
    // Null for other classes lets Qt go on to its other factories.
    if (className == QLatin1String("CommonPieView") && object && object->isWidgetType())
        return new PieAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

CommonPieView::CommonPieView(QWidget *parent) : QWidget(parent)
{
    // A static initialiser runs once, so the factory is installed with the first pie and not again
    // with later ones.
    static const bool installed = [] {
        QAccessible::installFactory(pieFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CommonPieView::setText(const QString &text, const QFont &font, const QColor &color)
{
    // The same text, font and colour again cause neither a repaint nor a name change announced to
    // screen readers.
    if (text == m_text && font == m_font && color == m_textColor)
        return;
    m_text = text;
    m_font = font;
    m_textColor = color;
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void CommonPieView::setPercentage(double percentage)
{
    m_percentage = percentage;
    update();
}

double CommonPieView::sweepDegrees() const
{
    // The share is limited here, not when stored: 0.25 gives 90 degrees, 1.3 gives 360 and -0.2
    // gives 0, while percentage() still returns the value as set.
    return std::clamp(m_percentage, 0.0, 1.0) * 360.0;
}

void CommonPieView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double sweep = sweepDegrees();
    if (sweep > 0) {
        const double r = width() / 2.0;
        const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        QPainterPath wedge(centre);
        // Qt counts angles counter-clockwise from 3 o'clock: 90 is 12 o'clock, a negative span runs clockwise.
        wedge.arcTo(box, 90, -sweep);
        wedge.closeSubpath();
        p.fillPath(wedge, QColor(200, 240, 255));
    }
    // One point inside the wedge's radius: a view 50 wide has a wedge of radius 25 and a ring of
    // radius 24.
    const double ring = width() / 2.0 - 1;
    p.setPen(QPen(QColor(100, 213, 255), 0.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, ring, ring);
    if (!m_text.isEmpty()) {
        // Where a centred label over the whole pie would put it.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(m_font);
        p.setPen(m_textColor);
        m_textLine.draw(p, rect(), Qt::AlignCenter, m_text);
    }
}
