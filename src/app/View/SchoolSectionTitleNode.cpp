#include "SchoolSectionTitleNode.h"

#include "ui/Fonts.h"
#include "ui/PlainLabel.h"

#include <QLabel>
#include <QPainter>

SchoolSectionTitleNode::SchoolSectionTitleNode(const QString &title, int panelTop, bool bordered, QWidget *parent)
    : CellNode(parent), m_label(new QLabel(title, this)), m_panelTop(panelTop), m_bordered(bordered)
{
    setPreferredHeight(50 + panelTop);
    m_label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15));
    PlainLabel::setColor(m_label, QColor(57, 57, 74));
    setAccessibleName(title);
}

void SchoolSectionTitleNode::layout()
{
    m_label->setGeometry(16, m_panelTop, width() - 16, height() - m_panelTop);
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
    const qreal markerHeight = height() / 3.0;
    p.fillRect(QRectF(0, panel.center().y() - markerHeight / 2, 4, markerHeight), QColor(0, 175, 240));
}
