#include "MajorCatalogueHeaderView.h"

#include "HairlineBorder.h"
#include "ui/Animations.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QPainter>

namespace {

const QColor kTitle(57, 57, 74);
const QColor kEdge(238, 238, 238);

} // namespace

MajorCatalogueHeaderView::MajorCatalogueHeaderView(const QString &title, bool open, int width, QWidget *parent)
    : ClearButton(parent), m_title(title)
{
    setObjectName(QStringLiteral("categoryButton"));
    // Kept for the painter rather than set on the widget: a font set on each header cost it a font
    // change at every open, and it draws nothing else in a font.
    m_titleFont = Fonts::systemFont(16);
    resize(width, int(kHeight));

    // Built open, the arrow turns down from where a closed one points; a closed one stays as it is.
    if (!open)
        return;
    Animations::animateValue(this, 0, 90, 500, [this](qreal degrees) {
        m_arrowAngle = degrees;
        update(arrowRect().adjusted(-3, -3, 3, 3).toAlignedRect());
    });
}

QRectF MajorCatalogueHeaderView::arrowRect() const
{
    // 5.5 by 10, its left edge at 16, centred in the band's height.
    return QRectF(16, (kHeight - 10) / 2, 5.5, 10);
}

QRect MajorCatalogueHeaderView::titleRect() const
{
    return QRect(32, 0, std::max(0, width() - 20), int(kHeight));
}

void MajorCatalogueHeaderView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The edge, inside the band's edges, under nothing: the title stands well inside it.
    HairlineBorder::paint(p, ExactPlacement::drawnRect(this), kEdge);
    p.setFont(m_titleFont);
    p.setPen(kTitle);
    p.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextForceLeftToRight, m_title);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF arrow = arrowRect();
    p.translate(arrow.center());
    p.rotate(m_arrowAngle);
    p.drawPixmap(QRectF(-arrow.width() / 2, -arrow.height() / 2, arrow.width(), arrow.height()), Images::named(arrowName()), QRectF());
}
