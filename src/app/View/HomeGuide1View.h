#pragma once

#include "View/TwoPictureGuideView.h"

// The score home's two-page hint, shown once over the screen: where to add a score, then that the
// chart slides.
class HomeGuide1View : public TwoPictureGuideView
{
    Q_OBJECT

public:
    explicit HomeGuide1View(const QRect &frame, QWidget *parent = nullptr);
};
