/*
 * Lays out two captioned bars and, below them, two rings from the values in infoDict. Each
 * position derives from the one before: captions from the first caption's size, bars from their
 * captions, rings from the second caption. The bars and rings carry number tags by which the
 * lookup methods find them again, whereas captions are found by their text.
 */
#include "LastYearGaokaoView.h"

#include "Util/ToolsUtil.h"
#include "View/ApplyColumnView.h"
#include "View/CircleView.h"
#include "ui/ExactPlacement.h"
#include "View/Form/PlacedLabel.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"

#include <cmath>

LastYearGaokaoView::LastYearGaokaoView(const QRect &frame, QWidget *parent) : BaseCustomView(frame, parent)
{
    setObjectName(QStringLiteral("lastYearGaokao"));
    // A QWidget subclass paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("LastYearGaokaoView{background:white;}"));
}

// infoDict must be filled and the view sized beforehand, since values and width are read here
// once. Each call adds a new set of subviews.
void LastYearGaokaoView::loadSubviews()
{
    // The labels are as large as their texts; the second takes the first's size.
    const auto makeLabel = [this](const char *key) {
        auto *label = new PlacedLabel(this);
        label->setFont(Fonts::systemFont(12));
        label->setTextColor(QColor(181, 181, 181));
        label->setPlainText(Strings::localized(QString::fromLatin1(key)));
        label->show();
        return label;
    };
    PlacedLabel *apply = makeLabel("home_mask_apply_count");
    PlacedLabel *enroll = makeLabel("home_mask_enroll_count");
    const QSizeF labelSize = apply->sizeHint();
    // The first row stands on a half point (32.5): its label paints there, its bar is drawn moved there.
    apply->setFrame(QRectF(QPointF(18, kApplyTop), labelSize));
    // With labels 14 high the first ends at 46.5, so the second starts at 60, a whole point.
    enroll->setFrame(QRectF(QPointF(18, apply->frame().bottom() + 13.5), labelSize));

    const auto makeBar = [this](int tag, const QString &key, const PlacedLabel *beside) {
        auto *bar = new ApplyColumnView(this);
        bar->setProperty("tag", tag);
        // A count of 350000 gives a share of 0.35.
        const QVariant value = infoDict.value(key);
        // A full-width bar stands for a million; an absent count reads "(null)" and draws no bar.
        bar->widthPercentage = double(NumberText::integerOf(value)) / 1000000.0;
        bar->labelText = Strings::format(QStringLiteral("%@"), {value});
        const QRectF label = beside->frame();
        const qreal left = label.right() + 18;
        // Its bar and text are laid out in whole points: on a half point it is drawn moved there.
        const QRectF frame(left, label.top(), width() - left, label.height());
        // Only a frame already on whole points can be set as plain geometry; a top of 32.5 fails
        // this comparison.
        if (frame == QRectF(frame.toRect()))
            bar->setGeometry(frame.toRect());
        else
            ExactPlacement::placeDrawingAt(bar, frame);
        // Called after values and geometry are set, so that the bar builds itself from them.
        bar->loadSubviews();
        bar->show();
    };
    makeBar(2001, QStringLiteral("people_cnt"), apply);
    makeBar(2002, QStringLiteral("enroll_cnt"), enroll);

    const auto makeRing = [this](int tag, const char *titleKey, const QString &key, const QRectF &frame) {
        auto *ring = new CircleView(this);
        ring->setProperty("tag", tag);
        ring->setStyleSheet(QStringLiteral("background:white;"));
        ring->perTitle = Strings::localized(QString::fromLatin1(titleKey));
        double share = NumberText::doubleOf(infoDict.value(key));
        // A value that is not a finite number counts as 0, so the ring and its text never show an
        // infinity or NaN.
        if (!std::isfinite(share))
            share = 0;
        ring->percentage = share;
        // The text is rounded to whole percent, the ring is not: 0.4567 reads 46%.
        ring->perValue = Strings::format(QStringLiteral("%.0f%%"), {share * 100});
        ring->setGeometry(frame.toRect()); // whole points: the labels are whole points high
        ring->loadSubviews();
        ring->show();
    };
    // Continuing with labels 14 high: 60 + 14 + 36 puts the rings at 110. In a view 375 wide the
    // right one starts at 254.
    const qreal ringTop = enroll->frame().bottom() + 36;
    makeRing(2003, "home_mask_ben_online_rate", QStringLiteral("bk_touch_ratio"), QRectF(18, ringTop, 103, 103));
    makeRing(2004, "home_mask_other_enrol_rate", QStringLiteral("outside_touch_ratio"),
             QRectF(width() - 18 - 103, ringTop, 103, 103));
}

// Looks for the key's localized text; the first match wins, and null means none, as before
// loadSubviews.
PlacedLabel *LastYearGaokaoView::label(const QString &key) const
{
    const QString text = Strings::localized(key);
    for (auto *label : findChildren<PlacedLabel *>(Qt::FindDirectChildrenOnly))
        if (label->text() == text)
            return label;
    return nullptr;
}

// Tag 2001 is the applicants' bar and 2002 the admitted students'; other tags give null.
ApplyColumnView *LastYearGaokaoView::bar(int tag) const
{
    for (auto *bar : findChildren<ApplyColumnView *>(Qt::FindDirectChildrenOnly))
        if (bar->property("tag").toInt() == tag)
            return bar;
    return nullptr;
}

// Tags 2003 and 2004 are the left and right ring; null if not built or unknown.
CircleView *LastYearGaokaoView::ring(int tag) const
{
    for (auto *ring : findChildren<CircleView *>(Qt::FindDirectChildrenOnly))
        if (ring->property("tag").toInt() == tag)
            return ring;
    return nullptr;
}
