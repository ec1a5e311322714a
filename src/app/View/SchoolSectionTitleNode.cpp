#include "SchoolSectionTitleNode.h"

#include "ui/Fonts.h"

#include <QPainter>

namespace {
const QColor kTitleColor(57, 57, 74);

// The band's height: the title's 50 points below the top inset.
int bandHeight(int panelTop)
{
    return 50 + panelTop;
}
} // namespace

SchoolSectionTitleNode::SchoolSectionTitleNode(const QString &title, int panelTop, bool bordered, QWidget *parent)
    : CellNode(parent)
    , m_title(title)
    , m_font(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15))
    , m_panelTop(panelTop)
    , m_bordered(bordered)
{
    setPreferredHeight(bandHeight(panelTop));
    setAccessibleName(title);
}

NodeTableView::LazyNode SchoolSectionTitleNode::lazyRow(const QString &title, int panelTop, bool bordered)
{
    NodeTableView::LazyNode lazy;
    lazy.make = [title, panelTop, bordered]() -> CellNode * { return new SchoolSectionTitleNode(title, panelTop, bordered); };
    lazy.height = bandHeight(panelTop);
    lazy.accessibleName = title;
    return lazy;
}

void SchoolSectionTitleNode::setAttributedTitle(const AttributedString &title)
{
    m_runs = title;
    update();
}

void SchoolSectionTitleNode::setMarkerHeight(qreal height)
{
    m_markerHeight = height;
    update();
}

QRectF SchoolSectionTitleNode::markerRect() const
{
    const qreal h = m_markerHeight >= 0 ? m_markerHeight : height() / 3.0;
    const qreal panelCentre = m_panelTop + (height() - m_panelTop) / 2.0;
    return QRectF(0, panelCentre - h / 2, 4, h);
}

QRect SchoolSectionTitleNode::titleRect() const
{
    return QRect(16, m_panelTop, width() - 16, height() - m_panelTop);
}

void SchoolSectionTitleNode::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(246, 246, 246));
    const QRectF panel(0, m_panelTop, width(), height() - m_panelTop);
    p.fillRect(panel, Qt::white);
    if (m_bordered) {
        p.setPen(QPen(QColor(220, 220, 220), 0.5));
        p.drawRect(panel.adjusted(0.25, 0.25, -0.25, -0.25));
    }
    p.fillRect(markerRect(), QColor(0, 175, 240));
    if (m_runs) {
        m_runs->draw(&p, titleRect(), Qt::AlignLeft | Qt::AlignVCenter, 1);
        return;
    }
    // As a label draws its plain text: on the left, centred in height.
    p.setFont(m_font);
    p.setPen(kTitleColor);
    p.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, m_title);
}
