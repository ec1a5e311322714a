#pragma once

#include <QtGlobal>

class HomeMaskView;

// Where every view of the wizard overlay goes, in points, computed from the overlay's size: the box
// (20 from the sides, 365 high, centred), its header, info line, action button and page indicator,
// and the views of each built page.
class HomeMaskLayout
{
public:
    HomeMaskLayout() = delete;

    static constexpr qreal kSide = 20;  // the box's distance from the overlay's sides
    static constexpr qreal kInset = 18; // the usual distance of a page's views from the box's sides
    static constexpr qreal kActionHeight = 44;
    static constexpr qreal kActionBottom = 31.5;
    static constexpr qreal kActionBottomWithStep5 = 45;
    static constexpr qreal kScoreFieldSize = 57; // the round score field's width and height

    static void layout(HomeMaskView &view);

private:
    static void layoutStep1(HomeMaskView &view);
    static void layoutStep2(HomeMaskView &view);
    static void layoutStep3(HomeMaskView &view);
    static void layoutStep4(HomeMaskView &view);
    static void layoutStep5(HomeMaskView &view);
};
