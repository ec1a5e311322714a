/*
 * Computes the frames of the wizard overlay from its current size. layout() places the box and its
 * fixed parts first, then the pages, then the views inside each page, because the step methods
 * read the page's width and step 3 also reads the action button's place. A step method finds its
 * views by tag or object name and places none of them when one is missing, which is also how a
 * page that is not built yet is passed over.
 */
#include "HomeMaskLayout.h"

#include "HomeMaskView.h"
#include "Controller/User/AccountActionButton.h"
#include "Util/ToolsUtil.h"
#include "View/ApplyColumnView.h"
#include "View/CircleView.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/MeterPointerView.h"
#include "View/CustomUITextField.h"
#include "View/RuleView.h"
#include "View/Select/SelectPaintedButton.h"
#include "foundation/Strings.h"
#include "ui/BarChartView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/RichTextLabel.h"

#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>

namespace {

// A frame whose width or height came out negative (a page too small for its views) as an empty one.
QRectF nonNegative(const QRectF &frame)
{
    return QRectF(frame.topLeft(), QSizeF(qMax<qreal>(0, frame.width()), qMax<qreal>(0, frame.height())));
}

// A null page gives a null view, so a step method can look up everything first and test it in one
// condition, before it uses the page.
template<typename T = QWidget>
T *child(QWidget *page, const char *name)
{
    return page ? page->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

} // namespace

// Every view goes to its frame through the platform's placement, half points kept: texts, painted
// buttons, fields and containers are placed where they paint; views that lay out or draw in whole
// points of their own (a bar with its figure, a slider, a line of runs, a style-sheet button, the
// page indicator's bars) have their whole drawing moved to the frame.
void HomeMaskLayout::layout(HomeMaskView &view)
{
    QWidget *box = view.contentView();
    QWidget *header = view.viewWithTag(HomeMaskView::TagHeaderButton);
    QWidget *info = view.viewWithTag(HomeMaskView::TagInfoLine);
    QWidget *indicator = view.viewWithTag(HomeMaskView::TagPageIndicator);
    QWidget *action = view.actionButton();
    QWidget *skip = view.skipButton();
    // The fixed parts are placed together or not at all; the pages are not reached either when one
    // is missing.
    if (!box || !header || !info || !indicator || !action || !skip)
        return;
    // The box keeps its centre also while a field is edited: no keyboard covers the lower half here.
    const qreal boxW = view.width() - 2 * kSide;
    const qreal boxH = HomeMaskView::kBoxHeight;
    // In an overlay of 360 x 640 the box is 320 wide and starts at (20, 137.5), since (640 - 365)
    // / 2 = 137.5.
    ExactPlacement::place(box, nonNegative(QRectF(kSide, (view.height() - boxH) / 2, boxW, boxH)));
    // The mask cuts the box and the views in it to corners of radius 4. It is made from the box's
    // rect, so it has to follow the placement and be renewed with each layout.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(box->rect()), 4, 4);
    box->setMask(QRegion(rounded.toFillPolygon().toPolygon()));

    ExactPlacement::place(header, QRectF(0, 0, boxW, HomeMaskView::kHeaderHeight));
    ExactPlacement::place(skip, QRectF(boxW - 10 - 75, 11.5, 75, 20));
    ExactPlacement::place(info, nonNegative(QRectF(65, 42, boxW - 130, 34)));
    // The button moves up for good once step 5 is built: in the box 365 high its top goes from 365
    // - 31.5 - 44 = 289.5 to 365 - 45 - 44 = 276. Step 3 follows, as it measures its fields
    // against this top.
    const qreal bottom = view.step5View() ? kActionBottomWithStep5 : kActionBottom;
    ExactPlacement::place(action, nonNegative(QRectF(kInset, boxH - bottom - kActionHeight, boxW - 2 * kInset, kActionHeight)));
    ExactPlacement::placeDrawingAt(indicator, QRectF((boxW - 48) / 2, boxH - 15 - 2, 48, 2));

    // A page fills the box below the header, so the step methods count from the header's foot, not
    // from the box's top. Pages that are not built are null here.
    for (QWidget *page : {view.step1View(), view.step2View(), view.step3View(), view.step4View(), view.step5View()})
        if (page)
            ExactPlacement::place(page, QRectF(0, HomeMaskView::kHeaderHeight, boxW, boxH - HomeMaskView::kHeaderHeight));
    layoutStep1(view);
    layoutStep2(view);
    layoutStep3(view);
    layoutStep4(view);
    layoutStep5(view);
}

// Stacks the province row, a hairline, the track caption, the two track buttons and the hint, each
// top derived from the one above. The tops come out at 57.5, 96, 115, 142.5 and 194, so changing
// one gap moves everything below it.
void HomeMaskLayout::layoutStep1(HomeMaskView &view)
{
    QWidget *page = view.step1View();
    QWidget *provinceLabel = child(page, "provinceLabel");
    QWidget *arrow = child(page, "provinceArrow");
    QWidget *separator = child(page, "separator");
    QWidget *trackLabel = child(page, "trackLabel");
    QWidget *hint = child(page, "trackHint");
    QWidget *province = view.viewWithTag(HomeMaskView::TagProvinceButton);
    QWidget *science = view.viewWithTag(HomeMaskView::TagScienceButton);
    QWidget *arts = view.viewWithTag(HomeMaskView::TagArtsButton);
    if (!provinceLabel || !arrow || !separator || !trackLabel || !hint || !province || !science || !arts)
        return;
    const qreal w = page->width();
    const qreal rowTop = 57.5;
    ExactPlacement::place(provinceLabel, QRectF(kInset, rowTop, w / 2 - kInset, 20));
    ExactPlacement::place(province, QRectF(w / 2, rowTop, w / 2, 20));
    // The lookup checks for a plain QWidget only, so this cast and the one for the separator count
    // on the page having built these names with these types.
    static_cast<ExactImageView *>(arrow)->setFrame(QRectF(w - 36 - 10, rowTop + 5, 10, 10));
    const qreal separatorTop = rowTop + 20 + 18.5;
    static_cast<RuleView *>(separator)->setFrame(QRectF(kInset, separatorTop, w - 2 * kInset, 0.5));
    const qreal trackTop = separatorTop + 0.5 + 18.5;
    ExactPlacement::place(trackLabel, QRectF(kInset, trackTop, w / 2 - kInset, 20));
    const qreal buttonsTop = trackTop + 20 + 7.5;
    // The two buttons meet in the middle without a gap: on a page 320 wide science covers 18 to
    // 160 and arts 160 to 302.
    ExactPlacement::place(science, QRectF(kInset, buttonsTop, w / 2 - kInset, 44));
    ExactPlacement::place(arts, QRectF(w / 2, buttonsTop, w / 2 - kInset, 44));
    const QSize hintSize = hint->sizeHint();
    // The hint takes its natural width, but stops at the right inset when its text is longer than
    // the page allows.
    ExactPlacement::place(hint, QRectF(kInset, buttonsTop + 44 + 7.5, qMin<qreal>(hintSize.width(), w - 2 * kInset), hintSize.height()));
}

// Puts two captioned bars above two rings. The heights come from the captions' own size, so a
// larger font pushes the second bar and the rings down.
void HomeMaskLayout::layoutStep2(HomeMaskView &view)
{
    QWidget *page = view.step2View();
    QWidget *applyLabel = child(page, "applyLabel");
    QWidget *enrollLabel = child(page, "enrollLabel");
    QWidget *applyBar = view.viewWithTag(HomeMaskView::TagApplyBar);
    QWidget *enrollBar = view.viewWithTag(HomeMaskView::TagEnrollBar);
    QWidget *benRing = view.viewWithTag(HomeMaskView::TagBenRing);
    QWidget *outsideRing = view.viewWithTag(HomeMaskView::TagOutsideRing);
    if (!applyLabel || !enrollLabel || !applyBar || !enrollBar || !benRing || !outsideRing)
        return;
    const qreal w = page->width();
    // Both captions get the larger width and height of the two, which makes the bars start at the
    // same x. With captions of 48 x 15 and 60 x 15 both become 60 x 15, the bars start at 18 + 60
    // + 18 = 96, the second row at 32.5 + 15 + 13.5 = 61 and the rings at 61 + 15 + 36 = 112.
    const QSize label = applyLabel->sizeHint().expandedTo(enrollLabel->sizeHint());
    const qreal applyTop = 32.5;
    ExactPlacement::place(applyLabel, QRectF(kInset, applyTop, label.width(), label.height()));
    const qreal barLeft = kInset + label.width() + 18;
    ExactPlacement::placeDrawingAt(applyBar, nonNegative(QRectF(barLeft, applyTop, w - barLeft, label.height())));
    const qreal enrollTop = applyTop + label.height() + 13.5;
    ExactPlacement::place(enrollLabel, QRectF(kInset, enrollTop, label.width(), label.height()));
    ExactPlacement::placeDrawingAt(enrollBar, nonNegative(QRectF(barLeft, enrollTop, w - barLeft, label.height())));
    const qreal ringTop = enrollTop + label.height() + 36;
    // The rings keep their 103 points whatever the width; they stay apart while the page is wider
    // than 2 * (18 + 103) = 242.
    ExactPlacement::place(benRing, QRectF(kInset, ringTop, 103, 103));
    ExactPlacement::place(outsideRing, QRectF(w - kInset - 103, ringTop, 103, 103));
}

// Arranges the dial, the pointer and the score field around one point, the middle of the dial's
// foot at 109, and gives the rank and grade size fields the height that remains. It needs the
// action button placed already.
void HomeMaskLayout::layoutStep3(HomeMaskView &view)
{
    QWidget *page = view.step3View();
    QWidget *dial = view.viewWithTag(HomeMaskView::TagDial);
    QWidget *pointer = view.viewWithTag(HomeMaskView::TagPointer);
    QWidget *zero = child(page, "zeroLabel");
    QWidget *maxLabel = view.viewWithTag(HomeMaskView::TagMaxLabel);
    QWidget *maxButton = view.maxScoreButton();
    QWidget *score = view.viewWithTag(HomeMaskView::TagScoreField);
    QWidget *rank = view.viewWithTag(HomeMaskView::TagRankField);
    QWidget *size = view.viewWithTag(HomeMaskView::TagGradeSizeField);
    if (!page || !dial || !pointer || !zero || !maxLabel || !maxButton || !score || !rank || !size)
        return;
    const qreal w = page->width();
    ExactPlacement::place(dial, QRectF(kInset, 8, w - 2 * kInset, 101));
    const qreal dialFoot = 8 + 101;
    // The pointer's own area (211 x 57) is centred on the dial's foot; its view is a square as wide,
    // so the turned pointer is never cut off. The view draws the area in its middle: the whole points
    // it covers reach as far past the square on each side, which keeps the middle (and the ring) on
    // the foot.
    const qreal side = MeterPointerView::kAreaSize.width();
    ExactPlacement::place(pointer, QRectF(w / 2 - side / 2, dialFoot - side / 2, side, side));
    ExactPlacement::place(zero, QRectF(kInset, dialFoot + 4.5, 20, 15));
    // The label's right edge lies 38 from the page's edge and the button starts 6.5 after it, so
    // the label grows away from the button when its text is aligned right.
    ExactPlacement::place(maxLabel, QRectF(w - 38 - 40, dialFoot + 4.5, 40, 15));
    ExactPlacement::place(maxButton, QRectF(w - 38 + 6.5, dialFoot + 4.5, 15, 15));
    // The round field inside the pointer's ring, its centre on the dial's foot.
    ExactPlacement::place(score, QRectF(w / 2 - kScoreFieldSize / 2, dialFoot - kScoreFieldSize / 2, kScoreFieldSize, kScoreFieldSize));
    // The rank and grade size fields share what is left above the action button (10 above its top).
    const qreal rankTop = dialFoot + kScoreFieldSize / 2 + 5;
    auto *action = qobject_cast<AccountActionButton *>(view.actionButton());
    // The button's frame is in the box's coordinates and the page starts below the header, so the
    // header's height is taken off. geometry(), in whole points, is the fallback for a button of
    // another type.
    const qreal actionTop = (action ? action->frame().top() : view.actionButton()->geometry().top()) - HomeMaskView::kHeaderHeight;
    // What is taken off is 10 above the button and 5 between the fields. With the button's top at
    // 250 and rankTop at 109 + 28.5 + 5 = 142.5, each field is (250 - 10 - 142.5 - 5) / 2 = 46.25
    // high, and the second ends at 240. Too little room gives a negative height, which nonNegative
    // turns into 0.
    const qreal fieldH = (actionTop - 10 - rankTop - 5) / 2;
    ExactPlacement::place(rank, nonNegative(QRectF(kInset, rankTop, w - 2 * kInset, fieldH)));
    ExactPlacement::place(size, nonNegative(QRectF(kInset, rankTop + fieldH + 5, w - 2 * kInset, fieldH)));
    // Each field's caption, 30 high, centred on the field's face where it is drawn.
    for (QWidget *field : {rank, size})
        if (QWidget *label = child(field, "fieldLabel")) {
            // The caption is a child of its field, so the face has to be read after the field was
            // placed above.
            const QRectF face = ExactPlacement::drawnRect(field);
            ExactPlacement::place(label, QRectF(face.left(), face.top() + (face.height() - 30) / 2, 70, 30));
        }
}

// Places the title, two marked lines of text and the chart at fixed heights; only the widths
// follow the page.
void HomeMaskLayout::layoutStep4(HomeMaskView &view)
{
    QWidget *page = view.step4View();
    QWidget *title = child(page, "rankingTitle");
    QWidget *beat = child(page, "beatLine");
    QWidget *rankLine = child(page, "rankLine");
    QWidget *beatMarker = child(page, "beatMarker");
    QWidget *rankMarker = child(page, "rankMarker");
    BarChartView *chart = view.rankingBarChart();
    if (!title || !beat || !rankLine || !beatMarker || !rankMarker || !chart)
        return;
    const qreal w = page->width();
    ExactPlacement::place(title, QRectF(kInset, 14, w - 2 * kInset, 20));
    const qreal beatTop = 14 + 20 + 6.5;
    const qreal rankTop = beatTop + 20 + 6.5;
    ExactPlacement::place(beat, nonNegative(QRectF(28, beatTop, w - 28 - kInset, 20)));
    ExactPlacement::place(rankLine, nonNegative(QRectF(28, rankTop, w - 28 - kInset, 20)));
    // A marker 4 high is centred on its line of 20, so it starts 8 below the line's top. It ends
    // at x = 22, which leaves 6 before the text at 28.
    ExactPlacement::place(beatMarker, QRectF(kInset, beatTop + 10 - 2, 4, 4));
    ExactPlacement::place(rankMarker, QRectF(kInset, rankTop + 10 - 2, 4, 4));
    // The chart starts at a fixed 100, which is 13 below the second line's foot at 67 + 20 = 87.
    // Taller lines above would need this number changed as well.
    ExactPlacement::place(chart, QRectF(0, 100, view.width() - 36, 130));
    if (QWidget *caption = child(chart, "axisCaption"))
        ExactPlacement::place(caption, QRectF(36, 0, 30, 15));
}

// Places two equal blocks, each a line of text with a slider between its end labels, and hangs the
// last button on the page's foot.
void HomeMaskLayout::layoutStep5(HomeMaskView &view)
{
    QWidget *page = view.step5View();
    auto *title = child<QLabel>(page, "sharesTitle");
    // Index 0 is the zhongben block and index 1 the ben block in both arrays; the loop relies on
    // the two orders agreeing.
    QWidget *lines[2] = {view.viewWithTag(HomeMaskView::TagZhongbenLine), view.viewWithTag(HomeMaskView::TagBenLine)};
    QWidget *sliders[2] = {view.viewWithTag(HomeMaskView::TagZhongbenSlider), view.viewWithTag(HomeMaskView::TagBenSlider)};
    const QList<QLabel *> zeros = page ? page->findChildren<QLabel *>(QStringLiteral("zeroPercent")) : QList<QLabel *>();
    const QList<QLabel *> hundreds = page ? page->findChildren<QLabel *>(QStringLiteral("hundredPercent")) : QList<QLabel *>();
    QWidget *dontKnow = view.dontKnowButton();
    // Exactly two labels of each kind are required, since the loop reads index 0 and 1 of both
    // lists.
    if (!title || !lines[0] || !lines[1] || !sliders[0] || !sliders[1] || zeros.size() != 2 || hundreds.size() != 2 || !dontKnow)
        return;
    const qreal w = page->width();
    const qreal titleH = ToolsUtil::getTextRect(title->text(), QSizeF(320, 10000), Fonts::systemFont(10)).height();
    ExactPlacement::placeDrawingAt(title, nonNegative(QRectF(10, 23, w - 20, titleH)));
    // Both lines are as high as their text needs at size 12 in a width of 320 (the text as shown,
    // without its markup, at the widest share).
    const QString widest = RichTextLabel::parse(Strings::localizedFormat(QStringLiteral("home_mask_select_zhongben_rate"),
                                                                         {ToolsUtil::getCurrentYear() - 1, 100}),
                                                Fonts::systemFont(12), Qt::black)
                               .string();
    // One height measured from the longest text serves both lines, so the blocks do not shift when
    // a slider changes the figure shown.
    const qreal lineH = ToolsUtil::getTextRect(widest, QSizeF(320, 10000), Fonts::systemFont(12)).height();
    const QSize zero = zeros.first()->sizeHint();
    qreal top = 54;
    for (int i = 0; i < 2; ++i) {
        ExactPlacement::placeDrawingAt(lines[i], nonNegative(QRectF(kInset, top, w - kInset, lineH)));
        const qreal lineFoot = top + lineH;
        ExactPlacement::place(zeros.at(i), QRectF(kInset, lineFoot + 15, zero.width(), zero.height()));
        ExactPlacement::place(hundreds.at(i), QRectF(w - kInset - 30, lineFoot + 15, 30, zero.height()));
        // The slider keeps 10 from the label on either side. With a zero label 16 wide on a page
        // of 320 it runs from 44 to 262.
        const qreal sliderLeft = kInset + zero.width() + 10;
        const qreal sliderRight = w - kInset - 30 - 10;
        ExactPlacement::placeDrawingAt(sliders[i], nonNegative(QRectF(sliderLeft, lineFoot + 20, sliderRight - sliderLeft, 31)));
        top = lineFoot + 15 + zero.height() + 44.5;
    }
    // Counted from the page's foot and not from the second block, so it stays put when the texts
    // above grow.
    ExactPlacement::placeDrawingAt(dontKnow, QRectF((w - 100) / 2, page->height() - 15 - 30, 100, 30));
}
