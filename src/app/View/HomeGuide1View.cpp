#include "HomeGuide1View.h"

#include "ui/ExactPlacement.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QLabel>

namespace {
// Points of a 320-point-wide screen, scaled to this one's width: fractions of a point elsewhere.
qreal k320(qreal k) { return Screen::width() * k / 320.0; }

// The picture drawn in its exact frame rather than stretched over the whole points it covers.
void placePicture(QLabel *picture, const QString &name, const QRectF &frame)
{
    ExactPlacement::place(picture, frame);
    picture->setScaledContents(false);
    picture->setPixmap(ExactPlacement::imageAt(Images::named(name), frame));
}
} // namespace

HomeGuide1View::HomeGuide1View(const QRect &frame, QWidget *parent)
    : TwoPictureGuideView(frame, QStringLiteral("homeGuide"), QStringLiteral("home_guide_close"),
                          {QStringLiteral("添加成绩提示@2x"), QStringLiteral("home_guide_add_score")},
                          {QStringLiteral("滑动查看@2x"), QStringLiteral("home_guide_slide")}, parent)
{
    placePicture(firstPicture(), QStringLiteral("添加成绩提示@2x"), QRectF(0, k320(78), width() - k320(25), k320(113)));
    placePicture(secondPicture(), QStringLiteral("滑动查看@2x"), QRectF(0, k320(135), width(), k320(121)));
}
