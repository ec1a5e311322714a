#include "CustomUITextField.h"

#include "View/HairlineBorder.h"
#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyle>

const QColor CustomUITextField::kBorderColor(220, 220, 220);

CustomUITextField::CustomUITextField(QWidget *parent) : RefusableTextField(parent)
{
    // The left view keeps the base class's place: a square as high as the field at (0, 0).
    setTextMargins(kTextInset, 0, 0, 0);
    // Face and border are painted here; the line edit draws only text, cursor and selection.
    QLineEdit::setFrame(false);
    // Through the palette, not a style sheet: a sheet sends the field through the style-sheet
    // machinery at every polish, paint and size hint. No base fill (the face is painted here), black
    // text and a placeholder of half its strength, as such a sheet gave.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    setPalette(pal);
}

void CustomUITextField::setPlace(const QRectF &place)
{
    ExactPlacement::place(this, place);
}

QRectF CustomUITextField::place() const
{
    return ExactPlacement::frame(this);
}

QRectF CustomUITextField::faceRect() const
{
    return ExactPlacement::drawnRect(this);
}

void CustomUITextField::setRimColor(const QColor &color)
{
    m_rimColor = color;
    update();
}

void CustomUITextField::setLeftIcon(const QPixmap &icon)
{
    m_leftIcon = icon;
    update();
}

QRect CustomUITextField::leftIconRect() const
{
    if (m_leftIcon.isNull())
        return QRect();
    // Where a left-aligned, vertically centred label 16 in from the left view's edge stands.
    const QSize size = m_leftIcon.deviceIndependentSize().toSize();
    const QRect square = leftViewRect();
    return QRect(square.left() + 16, square.top() + (square.height() - size.height()) / 2, size.width(), size.height());
}

void CustomUITextField::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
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
    if (m_rimColor.isValid()) {
        QPainter p(this);
        HairlineBorder::paint(p, face, m_rimColor, m_cornerRadius);
    }
    // Over the face and rim, as a label on the left would lie, with a painter of its own.
    if (!m_leftIcon.isNull()) {
        QPainter p(this);
        style()->drawItemPixmap(&p, leftIconRect(), Qt::AlignLeft | Qt::AlignVCenter, m_leftIcon);
    }
}
