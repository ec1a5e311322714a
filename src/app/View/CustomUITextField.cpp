#include "CustomUITextField.h"

#include "View/HairlineBorder.h"

#include <QPainter>
#include <QPainterPath>

const QColor CustomUITextField::kBorderColor(220, 220, 220);

CustomUITextField::CustomUITextField(QWidget *parent) : RefusableTextField(parent)
{
    // The left view keeps the base class's place: a square as high as the field at (0, 0).
    setTextMargins(kTextInset, 0, 0, 0);
    // Face and border are painted here; the line edit draws only text, cursor and selection.
    QLineEdit::setFrame(false);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: black; border: none; }"));
}

void CustomUITextField::setPlace(const QRectF &place)
{
    const QRect covered = place.toAlignedRect();
    m_face = place.translated(-QPointF(covered.topLeft()));
    m_hasFrame = true;
    setGeometry(covered);
    update();
}

QRectF CustomUITextField::place() const
{
    return faceRect().translated(QPointF(pos()));
}

QRectF CustomUITextField::faceRect() const
{
    return m_hasFrame ? m_face : QRectF(rect());
}

void CustomUITextField::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void CustomUITextField::resizeEvent(QResizeEvent *event)
{
    // A size set by plain geometry (not setPlace) drops the half-point face.
    if (m_hasFrame && !QRectF(rect()).contains(m_face))
        m_hasFrame = false;
    RefusableTextField::resizeEvent(event);
}

void CustomUITextField::paintEvent(QPaintEvent *event)
{
    const QRectF face = faceRect();
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(face, m_cornerRadius, m_cornerRadius);
        p.fillPath(path, Qt::white);
    }
    RefusableTextField::paintEvent(event);
    QPainter p(this);
    HairlineBorder::paint(p, face, kBorderColor, m_cornerRadius);
}
