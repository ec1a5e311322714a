/*
 * Paints a push button entirely by itself: fill, border, image, title and focus frame, in that
 * order. The setters store a value and ask for a repaint; paintEvent then works out colours and
 * rectangles anew from the checked state, the text, the font and the exact frame. The same
 * rectangle methods serve callers and painting, so what they report is where things are drawn.
 */
#include "SelectPaintedButton.h"

#include "ui/ExactPlacement.h"
#include "View/HairlineBorder.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

SelectPaintedButton::SelectPaintedButton(const QString &title, QWidget *parent) : QPushButton(title, parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void SelectPaintedButton::setFill(const QColor &normal, const QColor &checked)
{
    m_fill = normal;
    m_checkedFill = checked;
    update();
}

void SelectPaintedButton::setTitleColors(const QColor &normal, const QColor &checked)
{
    m_title = normal;
    m_checkedTitle = checked;
    update();
}

void SelectPaintedButton::setBorderColor(const QColor &color)
{
    m_border = color;
    update();
}

void SelectPaintedButton::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void SelectPaintedButton::setTitleAlignment(Qt::Alignment alignment, qreal inset)
{
    // Vertical bits are dropped, since paintEvent adds its own vertical centring.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    m_inset = inset;
    update();
}

void SelectPaintedButton::setImage(const QPixmap &image, qreal shift)
{
    m_image = image;
    m_shift = shift;
    update();
}

void SelectPaintedButton::setTitleShift(qreal shift)
{
    m_titleShift = shift;
    update();
}

QColor SelectPaintedButton::fillColor() const
{
    // An invalid checked colour means none was given, and the normal one stays in use; titleColor
    // follows the same rule.
    return isChecked() && m_checkedFill.isValid() ? m_checkedFill : m_fill;
}

QColor SelectPaintedButton::titleColor() const
{
    return isChecked() && m_checkedTitle.isValid() ? m_checkedTitle : m_title;
}

qreal SelectPaintedButton::titleWidth() const
{
    return QFontMetricsF(font()).horizontalAdvance(text());
}

QRectF SelectPaintedButton::imageRect() const
{
    if (m_image.isNull())
        return {};
    const QRectF r = ExactPlacement::drawnRect(this);
    const QSizeF size = m_image.deviceIndependentSize();
    return QRectF(QPointF(pairLeft() + m_shift, r.center().y() - size.height() / 2), size);
}

qreal SelectPaintedButton::pairLeft() const
{
    const QRectF r = ExactPlacement::drawnRect(this);
    const qreal pair = m_image.deviceIndependentSize().width() + titleWidth();
    // Left edge of image and title taken as one block, before either shift. In a frame from 0 to
    // 100, a 10 wide image and a 40 wide title make 50, so the block starts at 50 - 25 = 25 and
    // the title at 35.
    return m_alignment & Qt::AlignLeft ? r.left() + m_inset : r.center().x() - pair / 2;
}

QRectF SelectPaintedButton::titleRect() const
{
    const QRectF r = ExactPlacement::drawnRect(this);
    if (!m_image.isNull())
        return QRectF(pairLeft() + m_image.deviceIndependentSize().width() + m_titleShift, r.top(), titleWidth(),
                      r.height());
    if (m_alignment & Qt::AlignLeft)
        return r.adjusted(m_inset, 0, 0, 0);
    return r;
}

void SelectPaintedButton::paintEvent(QPaintEvent *)
{
    const QRectF r = ExactPlacement::drawnRect(this);
    QPainter p(this);
    const QColor fill = fillColor();
    // Without a fill set the colour is invalid and the parent shows through.
    if (fill.isValid() && fill.alpha() > 0) {
        if (m_radius > 0) {
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(r, m_radius, m_radius);
            p.fillPath(path, fill);
            // Smoothing is wanted for the round corners alone; it is off again before the border
            // is drawn.
            p.setRenderHint(QPainter::Antialiasing, false);
        } else {
            p.fillRect(r, fill);
        }
    }
    if (m_border.isValid())
        HairlineBorder::paint(p, r, m_border, m_radius);
    if (!m_image.isNull())
        p.drawPixmap(imageRect(), m_image, QRectF(m_image.rect()));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font());
    p.setPen(titleColor());
    // With an image, titleRect already starts at the right spot and is just as wide as the text,
    // so the text is drawn from its left edge whatever the alignment.
    const Qt::Alignment align = (m_image.isNull() ? m_alignment : Qt::AlignLeft) | Qt::AlignVCenter;
    m_titleLine.draw(p, titleRect(), int(align | Qt::TextSingleLine), text());
    // Where the keyboard is, once it moved the focus.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        p.setPen(QPen(QColor(0, 170, 240), 1, Qt::DotLine));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
}
