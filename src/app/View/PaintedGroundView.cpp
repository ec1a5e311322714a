/*
 * Paints filled rules, then one picture over them. The setters return early when nothing changes;
 * otherwise they repaint just the old and new places.
 */
#include "PaintedGroundView.h"

#include <QPainter>

PaintedGroundView::PaintedGroundView(QWidget *parent) : QWidget(parent)
{
}

void PaintedGroundView::setRules(const QList<QRectF> &frames, const QColor &color)
{
    if (frames == m_rules && color == m_ruleColor)
        return;
    // Gathers the old places, to be cleared, and the new ones, each widened to whole points: a
    // rule from 10.5 to 11 repaints 10 to 11.
    QRegion dirty;
    for (const QRectF &frame : std::as_const(m_rules))
        dirty += frame.toAlignedRect();
    m_rules = frames;
    m_ruleColor = color;
    for (const QRectF &frame : std::as_const(m_rules))
        dirty += frame.toAlignedRect();
    update(dirty);
}

QRectF PaintedGroundView::pictureRect() const
{
    return m_picture.isNull() ? QRectF() : QRectF(m_pictureOrigin, m_picture.deviceIndependentSize());
}

void PaintedGroundView::setPictureOrigin(const QPointF &origin)
{
    setPicture(m_picture, origin);
}

void PaintedGroundView::setPicture(const QPixmap &picture, const QPointF &origin)
{
    // The key tells whether both share the same pixmap data; a separately made picture with equal
    // pixels counts as new.
    if (picture.cacheKey() == m_picture.cacheKey() && origin == m_pictureOrigin)
        return;
    // Taken before the members change, since pictureRect reads them.
    const QRect before = pictureRect().toAlignedRect();
    m_picture = picture;
    m_pictureOrigin = origin;
    update(QRegion(before) + pictureRect().toAlignedRect());
}

void PaintedGroundView::paintEvent(QPaintEvent *)
{
    if (m_rules.isEmpty() && m_picture.isNull())
        return;
    QPainter p(this);
    for (const QRectF &frame : std::as_const(m_rules))
        p.fillRect(frame, m_ruleColor);
    if (!m_picture.isNull())
        p.drawPixmap(pictureRect(), m_picture, QRectF(m_picture.rect()));
}
