/*
 * Places the two guide pictures that it names to its base class, the first near the bottom edge
 * and the second below the status bar.
 */
#include "SelectGuide1View.h"

#include "ui/ExactPlacement.h"
#include "ui/Images.h"
#include "ui/Screen.h"
#include "ui/StatusBar.h"

#include <QLabel>

#include <cmath>

SelectGuide1View::SelectGuide1View(const QRect &frame, QWidget *parent)
    : TwoPictureGuideView(frame, QStringLiteral("selectGuide"), QStringLiteral("select_guide"),
                          {QStringLiteral("挑选页引导1@2x"), QStringLiteral("select_guide_filter")},
                          {QStringLiteral("挑选页引导2@2x"), QStringLiteral("select_guide_sort")}, parent)
{
    // The height follows the screen width in the ratio 128 to 320: a width of 375 gives 150. The
    // picture's bottom edge stays 49 above the view's.
    const int firstHeight = int(std::round(Screen::width() / 320.0 * 128));
    firstPicture()->setGeometry(0, height() - 49 - firstHeight, width(), firstHeight);
    // 157.5 high: drawn at that half point rather than stretched to a whole one.
    const QRectF second(0, StatusBar::kHeight + 44, 299, 157.5);
    ExactPlacement::place(secondPicture(), second);
    secondPicture()->setScaledContents(false);
    secondPicture()->setPixmap(ExactPlacement::imageAt(Images::named(QStringLiteral("挑选页引导2@2x")), second));
}
