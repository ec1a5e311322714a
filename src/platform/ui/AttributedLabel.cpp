/*
 * Shows an attributed string in a widget and turns presses on its links into linkTapped.
 * Measuring, drawing and hit testing all go to the string with the same line limit; drawing and
 * hit testing also share the rectangle and alignment, so a tap meets the characters where they
 * were painted. A press stores the link under it, and the release compares and clears it. The
 * first label made also installs the factory that gives screen readers the text.
 */
#include "AttributedLabel.h"

#include "ExactPlacement.h"

#include "TapGestureRecognizer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

class AttributedLabelAccessible : public QAccessibleWidget
{
public:
    explicit AttributedLabelAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString own = widget()->accessibleName();
            return own.isEmpty() ? static_cast<AttributedLabel *>(widget())->text() : own;
        }
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *labelFactory(const QString &className, QObject *object)
{
    // Qt asks again with each base class's name, so a subclass under another name is still served
    // when its turn comes to AttributedLabel. Null leaves the object to the other factories.
    if (object && object->isWidgetType() && qobject_cast<AttributedLabel *>(object)
        && (className == QLatin1String("AttributedLabel") || className == QLatin1String("RichTextLabel"))) {
        // A label that takes taps is a button: left to the tap's interface, whichever was installed first.
        if (TapGestureRecognizer::recognizerFor(static_cast<QWidget *>(object)))
            return nullptr;
        return new AttributedLabelAccessible(static_cast<QWidget *>(object));
    }
    return nullptr;
}

} // namespace

AttributedLabel::AttributedLabel(QWidget *parent) : QWidget(parent)
{
    // A static's initialiser runs once, so later labels don't install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(labelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setAttribute(Qt::WA_TranslucentBackground, false);
}

void AttributedLabel::setAttributedText(const AttributedString &text)
{
    m_text = text;
    updateGeometry();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void AttributedLabel::setText(const QString &text, const QFont &font, const QColor &color)
{
    setAttributedText(AttributedString(text, font, color));
}

void AttributedLabel::setAlignment(Qt::Alignment alignment)
{
    // Alignment moves the text without changing its size, so a repaint is enough and no new layout
    // is asked for.
    m_alignment = alignment;
    update();
}

void AttributedLabel::setNumberOfLines(int lines)
{
    // Negative counts become 0, no limit: -2 is stored as 0.
    m_numberOfLines = std::max(0, lines);
    updateGeometry();
    update();
}

QSizeF AttributedLabel::sizeThatFits(qreal width) const
{
    return m_text.sizeForWidth(width, m_numberOfLines);
}

void AttributedLabel::sizeToFit()
{
    // Width 0 turns wrapping off, so only line breaks in the text start new lines.
    const QSizeF size = m_text.sizeForWidth(0, m_numberOfLines);
    resize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

QSize AttributedLabel::sizeHint() const
{
    const QSizeF size = m_text.sizeForWidth(0, m_numberOfLines);
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

int AttributedLabel::heightForWidth(int width) const
{
    return int(std::ceil(m_text.sizeForWidth(width, m_numberOfLines).height()));
}

void AttributedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // At its frame, which may lie between pixels when it was placed there.
    m_text.draw(&p, ExactPlacement::drawnRect(this), m_alignment, m_numberOfLines);
}

QString AttributedLabel::linkAtPoint(const QPointF &point) const
{
    const int at = m_text.characterAt(point, ExactPlacement::drawnRect(this), m_alignment, m_numberOfLines);
    return at < 0 ? QString() : m_text.linkAt(at);
}

void AttributedLabel::mousePressEvent(QMouseEvent *event)
{
    m_pressedLink = linkAtPoint(event->position());
    // QWidget ignores the press, which passes it on to the parent; a press on a link stays here.
    if (m_pressedLink.isEmpty())
        QWidget::mousePressEvent(event);
}

void AttributedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const QString pressed = std::exchange(m_pressedLink, QString());
    // Links are compared by their string, so releasing on another run with the same link still
    // counts as a tap.
    if (!pressed.isEmpty() && linkAtPoint(event->position()) == pressed) {
        emit linkTapped(pressed);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
