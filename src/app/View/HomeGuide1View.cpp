#include "HomeGuide1View.h"

#include "ui/Screen.h"

#include <QLabel>

namespace {
int k320(double k) { return qRound(Screen::width() * k / 320.0); }
} // namespace

HomeGuide1View::HomeGuide1View(const QRect &frame, QWidget *parent)
    : TwoPictureGuideView(frame, QStringLiteral("homeGuide"), QStringLiteral("home_guide_close"),
                          {QStringLiteral("添加成绩提示@2x"), QStringLiteral("home_guide_add_score")},
                          {QStringLiteral("滑动查看@2x"), QStringLiteral("home_guide_slide")}, parent)
{
    firstPicture()->setGeometry(0, k320(78), width() - k320(25), k320(113));
    secondPicture()->setGeometry(0, k320(135), width(), k320(121));
}
