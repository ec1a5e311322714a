/*
 * Paints a white face, the base field's content and a rim, in that order, all from the rectangle
 * ExactPlacement reports.
 */
#include "RoundTextField.h"

#include "View/HairlineBorder.h"
#include "ui/ExactPlacement.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

RoundTextField::RoundTextField(const QColor &rimColor, QWidget *parent) : RefusableTextField(parent), m_rimColor(rimColor)
{
    QLineEdit::setFrame(false);
    setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
}

QRectF RoundTextField::faceRect() const
{
    return ExactPlacement::drawnRect(this);
}

qreal RoundTextField::cornerRadius() const
{
    const QRectF face = faceRect();
    // Half the shorter side: 44 by 44 gives a circle of radius 22, 100 by 40 a pill of radius 20.
    return std::min(face.width(), face.height()) / 2;
}

void RoundTextField::paintEvent(QPaintEvent *event)
{
    const QRectF face = faceRect();
    const qreal radius = cornerRadius();
    {
        // This painter must end before the base class opens its own on the same widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath disc;
        disc.addRoundedRect(face, radius, radius);
        p.fillPath(disc, Qt::white);
    }
    RefusableTextField::paintEvent(event);
    QPainter p(this);
    HairlineBorder::paint(p, face, m_rimColor, radius);
}
