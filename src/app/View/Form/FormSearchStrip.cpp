#include "FormSearchStrip.h"

#include "View/ClearButton.h"
#include "View/HairlineBorder.h"
#include "View/RoundedGroundView.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QColor kEdge(238, 238, 238);
const QColor kFieldGround(238, 238, 238);
const QColor kHintColour(181, 181, 181);
constexpr int kSideInset = 6;
constexpr int kFieldHeight = 28;
constexpr qreal kFieldRadius = 2;
// The glass 2 in from the field's left, the hint 2 after the glass.
constexpr int kGlassInset = 2;
constexpr int kGap = 2;

QFont hintFont()
{
    return Fonts::systemFont(15);
}

QPixmap glass()
{
    return Images::named(QStringLiteral("career direction_search"));
}

} // namespace

FormSearchStrip::FormSearchStrip(const QString &hint, QWidget *parent)
    : QWidget(parent), m_hint(hint)
{
    setAutoFillBackground(false);
    m_field = new ClearButton(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setAccessibleName(hint);
    m_field->setGeometry(fieldRect());
}

// Whole points, as the row's layout placed the field: centred in the strip's height, 6 in from each side.
QRect FormSearchStrip::fieldRect() const
{
    return QRect(kSideInset, (height() - kFieldHeight) / 2, width() - 2 * kSideInset, kFieldHeight);
}

QRect FormSearchStrip::glassRect() const
{
    const QSize size = glass().deviceIndependentSize().toSize();
    const QRect field = fieldRect();
    return QRect(QPoint(field.left() + kGlassInset, field.top() + (kFieldHeight - size.height()) / 2), size);
}

// The hint's line box at its natural size, centred in the field's height after the glass.
QRect FormSearchStrip::hintRect() const
{
    const QSize size = QFontMetrics(hintFont()).boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::AlignVCenter, m_hint).size();
    const QRect field = fieldRect();
    return QRect(QPoint(glassRect().right() + 1 + kGap, field.top() + (kFieldHeight - size.height()) / 2), size);
}

void FormSearchStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_field->setGeometry(fieldRect());
}

void FormSearchStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    {
        // The field's ground as a sheet's rounded background draws it.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(RoundedGroundView::outline(QRectF(fieldRect()), kFieldRadius, kFieldRadius), kFieldGround);
        p.restore();
    }
    p.drawPixmap(glassRect().topLeft(), glass());
    p.setFont(hintFont());
    p.setPen(kHintColour);
    p.drawText(hintRect(), Qt::AlignLeft | Qt::AlignVCenter, m_hint);
    // Its edge one device pixel wide: a style sheet would draw half a point as a whole one.
    HairlineBorder::paint(p, QRectF(rect()), kEdge);
}
