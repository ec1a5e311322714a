#pragma once

#include "Controller/School/DetailPageViewController.h"

#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

// What the detail pages' header paints of its own (its picture, without the texts on it) at ratio 2,
// beside the header picture drawn straight from its file at the header's size: the same picture, not
// the flat blue under it.
inline void expectHeaderShowsItsPicture(DetailPageViewController *page)
{
    QWidget *header = page->headerView();
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->size(), QSize(375, 210));
    constexpr qreal kRatio = 2;
    QImage drawn(header->size() * kRatio, QImage::Format_ARGB32_Premultiplied);
    drawn.setDevicePixelRatio(kRatio);
    drawn.fill(Qt::black);
    header->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);

    QSvgRenderer file(QStringLiteral(":/images/header_background.svg"));
    ASSERT_TRUE(file.isValid());
    QImage expected(header->size() * kRatio, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::black);
    QPainter painter(&expected);
    file.render(&painter, QRectF(QPointF(0, 0), QSizeF(expected.size())));
    painter.end();

    const QColor flat(0, 175, 240);
    int unlikeFlat = 0;
    for (const QPoint at : {QPoint(4, 4), QPoint(745, 8), QPoint(380, 200), QPoint(20, 410), QPoint(600, 300), QPoint(740, 415)}) {
        const QColor got = drawn.pixelColor(at);
        const QColor want = expected.pixelColor(at);
        EXPECT_NEAR(got.red(), want.red(), 4) << at.x() << "," << at.y();
        EXPECT_NEAR(got.green(), want.green(), 4) << at.x() << "," << at.y();
        EXPECT_NEAR(got.blue(), want.blue(), 4) << at.x() << "," << at.y();
        if (qAbs(got.red() - flat.red()) + qAbs(got.green() - flat.green()) + qAbs(got.blue() - flat.blue()) > 12)
            ++unlikeFlat;
    }
    EXPECT_GE(unlikeFlat, 3) << "the header shows its picture, not a flat blue";
}
