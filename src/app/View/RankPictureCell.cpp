/*
 * Keeps one picture and its display size per row and paints it over the base cell's drawing.
 */
#include "RankPictureCell.h"

#include <QPainter>

RankPictureCell::RankPictureCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
}

void RankPictureCell::setPicture(const QString &address, const QSize &size)
{
    m_pictureSize = size;
    // The callback reads the member when called, so it gives the latest size set on the row.
    m_picture.load(this, address, [this] { return m_pictureSize; });
    update();
}

QRect RankPictureCell::pictureRect() const
{
    return QRect(QPoint(kSideInset, 0), m_pictureSize);
}

void RankPictureCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    if (m_pictureSize.isEmpty())
        return;
    QPainter painter(this);
    m_picture.draw(painter, pictureRect(), devicePixelRatio());
}
