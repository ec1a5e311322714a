#pragma once

#include "View/TwoPictureGuideView.h"

// The select screen's two-picture guide: where the filters are, then the sorts and the tab swipe.
class SelectGuide1View : public TwoPictureGuideView
{
    Q_OBJECT

public:
    explicit SelectGuide1View(const QRect &frame, QWidget *parent = nullptr);
};
