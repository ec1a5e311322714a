/*
 * Plays the job analysis as a chain of timed scenes and ends it with the user's choice of a
 * priority. The first appearance starts the school scene; from there the end of one animation or
 * delay sets up the next scene, first the count of samples and then the majors, which reuse the
 * school scene's widgets with isAnalyzingMajor set. The result lines stay in the step's view and
 * serve as anchors: a later line is placed by the frame of the one above, so a scene must be set
 * up after the move before it has ended. The choice goes to the delegate as the loading picture
 * starts, and the end of the minimum wait is reported separately.
 */
#include "FAnalyzeJobViewController.h"

#include "FAnalyzeJobViewControllerlDelegate.h"
#include "NewFormStyle.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "Util/ToolsUtil.h"
#include "View/SpringCircle.h"
#include "foundation/ModelReader.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/AnimatedImageView.h"
#include "ui/Animations.h"
#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"
#include "ui/ExactPlacement.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"
#include "ui/ViewAlpha.h"

#include <QJsonArray>
#include <QLabel>
#include <QRandomGenerator>

#include <cmath>

using namespace NewFormStyle;

namespace {
constexpr int kSceneCountMs = 3000;
constexpr int kResultAtMs = 3000;
constexpr int kQuarterTurnMs = 400;
// Quarter turns: 8 times 90 is 720 degrees in 8 times 400 = 3200 ms, so the ring is still turning
// when the result line starts to fade in at 3000.
constexpr int kTurns = 8;
constexpr int kPulseMs = 1000;
// Name number i starts at 250 * i and flies for 1300 ms: the seventh (i = 6) lands at 2800, before
// the result line shows.
constexpr int kNameEveryMs = 250;
constexpr int kNameFlightMs = 1300;
constexpr int kResultFadeMs = 200;
constexpr int kResultPauseMs = 700;
constexpr int kMoveMs = 300;
constexpr int kShortMoveMs = 250;
constexpr int kJobCountDelayMs = 250;
// Counted from the end of the slide, like the delay above. The count runs from 250 to 1450 ms,
// which leaves the full number standing for 350 ms before it moves.
constexpr int kJobMoveAtMs = 1800;
constexpr int kJobCountMs = 1200;
constexpr int kLoadingMs = 2000;
// Side of the middle square in which no name may start, slightly larger than the ring's 200.
constexpr qreal kCentralSquare = 202.5;
const char *kFlyingName = "flyingName";

// Reads a list of names that holds texts, objects or both. A value that is no array gives an empty
// list, and an entry that is neither a text nor an object is passed over.
QStringList textsOf(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &v : value.toArray()) {
        if (const std::optional<QString> text = ModelReader::toText(v))
            out.append(*text);
        else if (v.isObject()) // a list of objects names each by its name
            for (const char *key : {"sch_name", "major_name", "name"})
                if (v.toObject().contains(QLatin1String(key))) {
                    // The first key present wins, in the order of the list: an object with both
                    // "sch_name" and "name" adds its "sch_name" and stops there.
                    out.append(v.toObject().value(QLatin1String(key)).toString());
                    break;
                }
    }
    return out;
}

// A missing or unreadable count becomes 0, so the scenes still run without the server's number.
qint64 integerOf(const QJsonValue &value)
{
    return ModelReader::toInteger(value).value_or(0);
}

// Keeps fractions: centre (187.5, 301.5) and side 220 give the corner (77.5, 191.5).
QRectF centredSquare(const QPointF &centre, qreal side)
{
    return QRectF(centre.x() - side / 2, centre.y() - side / 2, side, side);
}

// The ring's centre lies on a half point on most screens (the middle of an odd height): kept there.
void setCentredSize(QWidget *view, const QPointF &centre, qreal side)
{
    ExactPlacement::place(view, centredSquare(centre, side));
}

// The caption under the number: centred across the step, its bottom 53 under the ring's centre, which
// lies on a half point on most screens; sized to its text.
void placeCaption(PlacedLabel *caption, const QPointF &centre, qreal w)
{
    // Example: with the centre at y 301.5 and a text 16 high the top is 301.5 + 53 - 16 = 338.5.
    // The width is measured anew at each call, so a changed text needs a new call to stay centred.
    const QSizeF size = caption->sizeHint();
    caption->setFrame(QRectF(QPointF((w - size.width()) / 2, centre.y() + 53 - size.height()), size));
}
} // namespace

FAnalyzeJobViewController::FAnalyzeJobViewController(QObject *parent)
    : BaseViewController(parent)
{
}

void FAnalyzeJobViewController::setDelegate(FAnalyzeJobViewControllerlDelegate *delegate)
{
    m_delegate = delegate;
}

// Draws a random starting point for a name outside the middle square. For w = 375 and h = 603, e
// is 82 and d is 86: x runs from 0 to 374 and y from 82 to 456, and if x lies between 86 and
// 288.5, y must be at most 168 or at least 370.5. The random source is passed in, so a fixed one
// gives repeatable places.
QPointF FAnalyzeJobViewController::flyingNamePlace(qreal w, qreal h, const std::function<quint32()> &random)
{
    // Signed, because a low view makes it negative: h = 400 and w = 375 give -19, and the sum with
    // the unsigned draw below must not wrap.
    const qint64 e = qint64(std::trunc((h - 64 - w) / 2));
    const qint64 d = qint64(std::trunc((w - kCentralSquare) / 2));
    // At least 1, as a view without width would otherwise divide by zero in the remainder.
    const quint32 width = quint32(qMax<qint64>(1, qint64(std::trunc(w))));
    const qreal x = random() % width;
    qreal y = e + random() % width;
    if (d < x && x < d + kCentralSquare) {
        int draws = 1;
        // Only y is drawn again; x stays. The number of draws is capped because in a narrow view
        // hardly any y, or none, lies outside the square.
        while (!(y <= d + e || y >= d + e + kCentralSquare)) {
            if (draws >= kMaxPlaceDraws) {
                y = d + e; // the square's top edge: outside it, whatever the view's width
                break;
            }
            y = e + random() % width;
            ++draws;
        }
    }
    return QPointF(x, y);
}

// Takes the inputs out of analyzeData, which the host must have set by then. The counts are read
// separately from the lists: the counters show the counts, while the lists only feed the flying
// names, and the two need not agree in size.
void FAnalyzeJobViewController::configureData()
{
    schoolList = textsOf(analyzeData.value(QStringLiteral("sch_list")));
    majorList = textsOf(analyzeData.value(QStringLiteral("major_list")));
    schoolCount = integerOf(analyzeData.value(QStringLiteral("sch_count")));
    majorCount = integerOf(analyzeData.value(QStringLiteral("major_count")));
    sampleCount = integerOf(analyzeData.value(QStringLiteral("sample_count")));
}

// Builds a tick with a text beside it, sized to its content and left at the origin. Callers read
// the size back with groupFrame(), place the line themselves and make it transparent until its
// turn.
QWidget *FAnalyzeJobViewController::resultLine(const QString &text, qint64 count, bool countInOrange)
{
    // Laid out in whole points inside the line, which is placed and moved to half points.
    auto *line = new QWidget(view());
    auto *tick = new ExactImageView(Images::named(QStringLiteral("volunteer_right")), line);
    const QSizeF tickSize = tick->imageSize();
    auto *words = placedLabel(QString(), 15, kDark, line);
    // With countInOrange the colour begins at character 4 and spans the digits of count: 128
    // colours characters 4 to 6. The translated sentence therefore has to keep exactly four
    // characters before its number.
    AttributedString runs(text, Fonts::systemFont(15), kDark);
    if (countInOrange)
        runs.setColor(kOrange, 4, int(QString::number(count).size()));
    words->setRuns(runs);
    words->setAccessibleName(text);
    const QSizeF natural = runs.sizeForWidth(0);
    // Rounded up, so that a fraction of a point does not cut off or wrap the last character.
    const QSizeF wordsSize(std::ceil(natural.width()), std::ceil(natural.height()));
    const qreal width = tickSize.width() + wordsSize.width() + 5;
    const qreal height = tickSize.height() + 5;
    placeGroup(line, QRectF(0, 0, width, height));
    setPlaceInGroup(tick, QRectF(QPointF(0, std::floor((height - tickSize.height()) / 2)), tickSize));
    setPlaceInGroup(words, QRectF(QPointF(width - wordsSize.width(), std::floor((height - wordsSize.height()) / 2)),
                                  wordsSize));
    return line;
}

// Builds the school scene and its result line. The second scene and the major line are made later,
// because their places depend on where earlier lines have come to rest.
void FAnalyzeJobViewController::initUI()
{
    QWidget *root = view();
    root->resize(stepSize());
    const int w = root->width();
    const int h = root->height();

    m_bgView = new QWidget(root);
    m_bgView->setGeometry(0, 0, w, h + 64);
    // Placed in fractional points: the major scene puts it under a sentence that ends on a half point.
    m_subTitleLabel = placedLabel(Strings::localized(QStringLiteral("nf_analyze_school")), 15, kDark, m_bgView);
    placeCentred(m_subTitleLabel, w375(57), w);

    // Divided as a real number: an odd height of 603 gives 301.5, and whole-number division would
    // put the ring half a point off.
    const QPointF centre(w / 2.0, h / 2.0);
    m_circleImageView = new ExactImageView(Images::named(QStringLiteral("Oval")), m_bgView);
    m_circleImageView->setFrame(centredSquare(centre, 200));
    m_spCircle = new SpringCircle(m_bgView);
    m_spCircle->setBgColor(QColor(135, 210, 222));
    setCentredSize(m_spCircle, centre, 220);
    m_spCircle2 = new SpringCircle(m_bgView);
    m_spCircle2->setBgColor(QColor(190, 231, 238));
    setCentredSize(m_spCircle2, centre, 235);
    // Both circles stay invisible until startSpringAnimation raises their alpha.
    ViewAlpha::setAlpha(m_spCircle, 0);
    ViewAlpha::setAlpha(m_spCircle2, 0);

    m_circleLabel = placedLabel(Strings::localized(QStringLiteral("nf_school_fill")), 13, QColor(150, 149, 154), m_bgView);
    placeCaption(m_circleLabel, centre, w);
    m_countingLabel = placedLabel(QStringLiteral("0"), 60, kBlue, m_bgView);
    m_countingLabel->setAlignment(Qt::AlignCenter);
    // The height is measured on the "0" and the width is the whole step, so the number can gain
    // digits without moving off the centre or being cut.
    const qreal countHeight = m_countingLabel->sizeHint().height();
    m_countingLabel->setFrame(QRectF(0, centre.y() - countHeight / 2, w, countHeight));

    m_schoolBottomView = resultLine(Strings::localizedFormat(QStringLiteral("nf_find_school_count"),
                                                             {Strings::format(QStringLiteral("%ld"), {schoolCount})}),
                                    schoolCount, true);
    const QSizeF schoolLine = groupFrame(m_schoolBottomView).size();
    placeGroup(m_schoolBottomView, QRectF(QPointF((w - schoolLine.width()) / 2, h - w375(84) - schoolLine.height()),
                                          schoolLine));
    // Already in place but transparent; showBottomView fades it in when the count is through.
    ViewAlpha::setAlpha(m_schoolBottomView, 0);
}

// Starts the scenes on the first appearance only. Coming back from a screen above must not play
// them over the finished result.
void FAnalyzeJobViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (m_started)
        return;
    m_started = true;
    startAnimation();
}

// Starts the parts of a ring scene side by side. It runs twice, for the schools and then for the
// majors, and the parts that differ look at isAnalyzingMajor.
void FAnalyzeJobViewController::startAnimation()
{
    // Reset so that the major scene gets its pulses too; the school scene leaves the counter at 3.
    circleAnimationTime = 0;
    StepClock::after(0, this, [this] { countingCenterCount(); });
    StepClock::after(0, this, [this] { startRotateAnimation(); });
    StepClock::after(0, this, [this] { startSpringAnimation(); });
    StepClock::after(0, this, [this] { moveLabelAnimation(); });
    // A timer of its own, not the counter's end, brings the result line. If kSceneCountMs is made
    // longer than kResultAtMs, the line shows while the number is still running.
    StepClock::after(kResultAtMs, this, [this] { showBottomView(); });
}

// Counts from 1 to the target at an even pace: for 101 the number reads 51 at half time. A target
// of 0 starts at 1 and ends at 0.
void FAnalyzeJobViewController::countingCenterCount()
{
    const qint32 to = qint32(isAnalyzingMajor ? majorCount : schoolCount);
    QPointer<QLabel> counter(m_countingLabel);
    Animations::run(
        m_countingLabel, QStringLiteral("countdown"), kSceneCountMs,
        [counter, to](qreal t) {
            if (counter)
                counter->setText(QString::number(qint32(1 + (to - 1) * t)));
        },
        {}, QEasingCurve::Linear);
}

// One linear run through all the quarter turns, so the ring does not halt between them. 720
// degrees looks the same as 0, so setting the rotation back for the next scene makes no jump.
void FAnalyzeJobViewController::startRotateAnimation()
{
    QPointer<ExactImageView> ring(m_circleImageView);
    m_circleImageView->setRotation(0);
    Animations::animateValue(m_circleImageView, 0, 90.0 * kTurns, kQuarterTurnMs * kTurns,
                             [ring](qreal degrees) {
                                 if (ring)
                                     ring->setRotation(degrees);
                             },
                             {}, QEasingCurve(QEasingCurve::Linear));
}

// Plays one pulse of the two circles and starts the next from its end. The counter rises first, so
// the pulses numbered 1 and 2 are followed by another and number 3 is the last: three seconds in
// all, as long as the count.
void FAnalyzeJobViewController::startSpringAnimation()
{
    ++circleAnimationTime;
    // Taken from the ring's frame, so the circles stay concentric with it.
    const QPointF centre = m_circleImageView->frame().center();
    QPointer<FAnalyzeJobViewController> self(this);
    Animations::animateValue(
        this, 0, 1, kPulseMs,
        [self, centre](qreal t) {
            if (!self)
                return;
            // First tenth: to alpha 1 and scales 1.1 / 1.15; the rest: to 1.8 / 2.0 and alpha 0.
            const qreal a = t < 0.1 ? t / 0.1 : 1 - (t - 0.1) / 0.9;
            // At t = 0.55 the second part is half done: scales 1.45 and 1.575, alpha 0.5, sides
            // 319 and about 370. At t = 0.1 both formulas give the same value, so nothing jumps.
            const qreal s1 = t < 0.1 ? 1 + 0.1 * t / 0.1 : 1.1 + 0.7 * (t - 0.1) / 0.9;
            const qreal s2 = t < 0.1 ? 1 + 0.15 * t / 0.1 : 1.15 + 0.85 * (t - 0.1) / 0.9;
            setCentredSize(self->m_spCircle, centre, 220 * s1);
            setCentredSize(self->m_spCircle2, centre, 235 * s2);
            ViewAlpha::setAlpha(self->m_spCircle, a);
            ViewAlpha::setAlpha(self->m_spCircle2, a);
        },
        [self, centre] {
            if (!self)
                return;
            // Back to the resting size while invisible, ready for the next pulse or the major
            // scene.
            setCentredSize(self->m_spCircle, centre, 220);
            setCentredSize(self->m_spCircle2, centre, 235);
            ViewAlpha::setAlpha(self->m_spCircle, 0);
            ViewAlpha::setAlpha(self->m_spCircle2, 0);
            if (self->circleAnimationTime <= 2)
                StepClock::after(0, self, [self] {
                    if (self)
                        self->startSpringAnimation();
                });
        },
        QEasingCurve(QEasingCurve::Linear));
}

// Works out place, scale and alpha of a name at t, without touching a widget. In the first tenth
// it fades in to 0.3 on its spot; then it moves, shrinks and fades together: t = 0.55 gives half
// the way, scale 0.55 and alpha 0.15, and t = 1 gives scale 0.1 and alpha 0.
FAnalyzeJobViewController::FlyingNameFrame FAnalyzeJobViewController::flyingNameFrame(qreal t, const QPointF &start,
                                                                                    const QPointF &target)
{
    if (t < 0.1)
        return {start, 1, 0.3 * t / 0.1};
    const qreal k = qMin<qreal>(1, (t - 0.1) / 0.9);
    return {start + (target - start) * k, 1 - 0.9 * k, 0.3 * (1 - k)};
}

// The names meet 64 points above the middle of the step, not at the ring's centre, which lies at h
// / 2.
QPointF FAnalyzeJobViewController::flyingNameTarget(qreal w, qreal h)
{
    return QPointF(w / 2, h / 2 - 64);
}

void FAnalyzeJobViewController::showFlyingNameFrame(PlacedLabel *name, const FlyingNameFrame &frame)
{
    // The text follows the scale in pixels, from 16 down to 1.6 (a whole-pixel font draws that at 2).
    const QFont font = Fonts::systemFont(kFlyingNameSize * frame.scale);
    // Done before sizeHint() is asked, as that measures with the current font. While the scale
    // stays 1, in the first tenth, the font is left alone.
    if (name->font() != font)
        name->setFont(font);
    // Centred on its point: a text of odd width, or the step's middle, lies between pixels.
    const QSizeF size = name->sizeHint();
    name->setFrame(QRectF(frame.centre - QPointF(size.width() / 2, size.height() / 2), size));
    ViewAlpha::setAlpha(name, frame.alpha);
}

// Creates a label for each name at once, invisible, and lets them start one after another. With an
// empty list nothing flies, and the scene still goes on because the result line has its own timer.
void FAnalyzeJobViewController::moveLabelAnimation()
{
    const QStringList &names = isAnalyzingMajor ? majorList : schoolList;
    if (names.isEmpty())
        return;
    const qreal w = view()->width();
    const qreal h = view()->height();
    // The names live in the ring's container, which lies at the step view's top whenever they fly.
    const QPointF target = flyingNameTarget(w, h);
    auto random = [] { return QRandomGenerator::global()->generate(); };
    for (int i = 0; i < names.size(); ++i) {
        const QPointF place = flyingNamePlace(w, h, random);
        PlacedLabel *name = placedLabel(names.at(i), kFlyingNameSize, kDark, m_bgView);
        // Marks the label, as the heading, caption and counter in the same container are
        // PlacedLabels too and flyingNames() has to tell them apart.
        name->setProperty(kFlyingName, true);
        showFlyingNameFrame(name, {place, 1, 0});
        QPointer<PlacedLabel> flying(name);
        // The label itself is the timer's context and is guarded as well, so a name removed before
        // its turn is not animated.
        StepClock::after(kNameEveryMs * i, name, [flying, place, target] {
            if (!flying)
                return;
            // The easing bends t before flyingNameFrame sees it: t = 0.1 is reached only after
            // about 0.29 of the time, some 380 ms, so the fade-in is slower than a tenth of the
            // flight.
            Animations::animateValue(
                flying, 0, 1, kNameFlightMs,
                [flying, place, target](qreal t) {
                    if (flying)
                        showFlyingNameFrame(flying, flyingNameFrame(t, place, target));
                },
                [flying] {
                    if (flying)
                        flying->deleteLater();
                },
                QEasingCurve(QEasingCurve::InOutCubic));
        });
    }
}

// Lists the names waiting or in flight. Landed names drop out once their deferred deletion has
// run, and before initUI the list is empty.
QList<PlacedLabel *> FAnalyzeJobViewController::flyingNames() const
{
    QList<PlacedLabel *> out;
    if (!m_bgView)
        return out;
    for (PlacedLabel *l : m_bgView->findChildren<PlacedLabel *>(QString(), Qt::FindDirectChildrenOnly))
        if (l->property(kFlyingName).toBool())
            out.append(l);
    return out;
}

// Fades in the result line of the running scene, holds it for 700 ms and moves on: 3000 + 200 +
// 700 = 3900 ms after the scene began.
void FAnalyzeJobViewController::showBottomView()
{
    QWidget *line = isAnalyzingMajor ? m_majorBottomView : m_schoolBottomView;
    ViewAlpha::fade(line, 1, kResultFadeMs);
    QPointer<FAnalyzeJobViewController> self(this);
    // Changes nothing itself: an empty animation as long as the fade, whose end tells that the
    // line is fully visible.
    Animations::animateValue(this, 0, 1, kResultFadeMs, [](qreal) {}, [self] {
        if (!self)
            return;
        StepClock::after(kResultPauseMs, self, [self] {
            if (!self)
                return;
            if (self->isAnalyzingMajor)
                self->moveThirdView();
            else
                self->moveFirstView();
        });
    });
}

// Clears the school scene and lifts its result line to the top, where it stays. The line keeps its
// left edge; only its top changes.
void FAnalyzeJobViewController::moveFirstView()
{
    QRectF target = groupFrame(m_schoolBottomView);
    target.moveTop(w375(27.5));
    if (titleLabel)
        ViewAlpha::fade(titleLabel, 0, kMoveMs);
    ViewAlpha::fade(m_bgView, 0, kMoveMs);
    QPointer<FAnalyzeJobViewController> self(this);
    animateGroup(m_schoolBottomView, target, kMoveMs, [self] {
        if (!self)
            return;
        self->m_schoolBottomView->raise();
        // Called after the move, because initSecondView takes its heights from where this line has
        // come to rest.
        self->initSecondView();
    });
}

// Builds the sample scene: a view with heading and picture that slides up from near the bottom,
// and a sentence with a counter that comes up from below with it.
void FAnalyzeJobViewController::initSecondView()
{
    QWidget *root = view();
    const int w = root->width();
    const int h = root->height();
    m_secondView = new QWidget(root);
    m_secondView->setGeometry(0, h - 64, w, h);
    const qreal schoolsBottom = groupFrame(m_schoolBottomView).bottom();
    PlacedLabel *heading = placedLabel(Strings::localized(QStringLiteral("nf_analyze_job")), 15, kDark, m_secondView);
    // schoolsBottom is measured in the step's view but used inside m_secondView; the two agree
    // once that view has slid to (0, 0).
    placeCentred(heading, schoolsBottom + w375(12.5), w);
    auto *picture = new AnimatedImageView(m_secondView);
    picture->playNamed(QStringLiteral("analyzeJob"));
    const QRectF pictureAt = playedPictureFrame(QStringLiteral("analyzeJob"), QPointF(w / 2.0, h / 2.0 - 32), w);
    ExactPlacement::place(picture, pictureAt);
    m_secondView->show();

    m_bottomCountingView = new QWidget(root);
    // Laid out in whole points inside the sentence, which is placed and moved to half points.
    m_prefixLabel = placedLabel(Strings::localized(QStringLiteral("nf_scan")), w375(15), kMidGrey, m_bottomCountingView);
    // Created with the full number so that its box is measured at the final width; the "0" it
    // starts from is set further down, when the sizes are fixed.
    m_bottomCountingLabel = placedLabel(ToolsUtil::getDecimalStyleNumberString(sampleCount), w375(15), kOrange,
                                        m_bottomCountingView);
    m_bottomCountingLabel->setAlignment(Qt::AlignCenter);
    m_suffixLabel = placedLabel(Strings::format(QStringLiteral("名%@"), {zhineng}), w375(15), kMidGrey,
                                m_bottomCountingView);
    m_suffixLabel2 = placedLabel(Strings::localized(QStringLiteral("nf_job_education")), w375(15), kMidGrey,
                                 m_bottomCountingView);
    const QSize prefix = m_prefixLabel->sizeHint();
    const QSize counter = m_bottomCountingLabel->sizeHint() + QSize(4, 0);
    const QSize suffix = m_suffixLabel->sizeHint();
    const QSize suffix2 = m_suffixLabel2->sizeHint();
    const int first3 = prefix.width() + counter.width() + suffix.width();
    const int t = first3 + suffix2.width();
    const int c = counter.height();
    QSize sentence;
    QPointF suffix2At;
    // One line if it leaves at least 20 points of the width free, else two. For w = 375, a first
    // part of 260 and a second of 130 make 390, more than 355: the sentence becomes 260 wide and
    // the second part is centred below at (260 - 130) / 2 = 65.
    if (t > w - 20) {
        sentence = QSize(first3, 2 * c + 5);
        suffix2At = QPointF((first3 - suffix2.width()) / 2.0, sentence.height() - suffix2.height());
    } else {
        sentence = QSize(t, c);
        suffix2At = QPointF(t - suffix2.width(), 0);
    }
    const qreal sentenceTop = pictureAt.bottom() + w375(163.5);
    // Placed one step height too low and then moved up by the same amount, so it ends exactly at
    // sentenceTop.
    placeGroup(m_bottomCountingView, QRectF(QPointF((w - sentence.width()) / 2.0, sentenceTop + h), sentence));
    setPlaceInGroup(m_prefixLabel, QRectF(QPointF(0, 0), prefix));
    setPlaceInGroup(m_bottomCountingLabel, QRectF(QPointF(prefix.width(), 0), counter));
    setPlaceInGroup(m_suffixLabel, QRectF(QPointF(prefix.width() + counter.width(), 0), suffix));
    setPlaceInGroup(m_suffixLabel2, QRectF(suffix2At, suffix2));
    // Takes the number from sampleCount, not from the label, whose text runs through the count.
    m_bottomCountingView->setAccessibleName(m_prefixLabel->text() + ToolsUtil::getDecimalStyleNumberString(sampleCount)
                                            + m_suffixLabel->text() + m_suffixLabel2->text());
    m_bottomCountingLabel->setText(QStringLiteral("0"));
    m_bottomCountingView->show();
    animateGroup(m_bottomCountingView, groupFrame(m_bottomCountingView).translated(0, -h), kMoveMs);
    QPointer<FAnalyzeJobViewController> self(this);
    // Both delays start when the slide has ended, so the count does not begin on a moving picture.
    // They run independently: the move at 1800 ms does not wait for the count.
    Animations::animateFrame(m_secondView, QRect(0, 0, w, h), kMoveMs, [self] {
        if (!self)
            return;
        StepClock::after(kJobCountDelayMs, self, [self] {
            if (self)
                self->showSecondViewAnimation();
        });
        StepClock::after(kJobMoveAtMs, self, [self] {
            if (self)
                self->moveSecondViewAnimation();
        });
    });
}

// Runs like the ring's counter but with grouped digits and in 64 bits, as samples can be far more
// than schools or majors. The label's box was measured for the final number and is not resized on
// the way.
void FAnalyzeJobViewController::showSecondViewAnimation()
{
    QPointer<PlacedLabel> counter(m_bottomCountingLabel);
    const qint64 to = sampleCount;
    Animations::run(
        m_bottomCountingLabel, QStringLiteral("countdown"), kJobCountMs,
        [counter, to](qreal t) {
            if (counter)
                counter->setText(ToolsUtil::getDecimalStyleNumberString(qint64(1 + (to - 1) * t)));
        },
        {}, QEasingCurve::Linear);
}

// Moves the sentence up under the school line, centred across the step, while the picture fades
// out. It has to stay in the step's view for this: inside m_secondView it would fade too.
void FAnalyzeJobViewController::moveSecondViewAnimation()
{
    QRectF target = groupFrame(m_bottomCountingView);
    target.moveTo((view()->width() - target.width()) / 2, groupFrame(m_schoolBottomView).bottom() + w375(15));
    ViewAlpha::fade(m_secondView, 0, kShortMoveMs);
    QPointer<FAnalyzeJobViewController> self(this);
    animateGroup(m_bottomCountingView, target, kShortMoveMs, [self] {
        if (!self)
            return;
        for (PlacedLabel *l : {self->m_prefixLabel, self->m_bottomCountingLabel, self->m_suffixLabel, self->m_suffixLabel2})
            l->setTextColor(kGrey);
        self->m_bottomCountingView->raise();
        // After the move, since the major heading is placed under the sentence's final bottom.
        self->initThirdView();
    });
}

// Turns the faded school scene into the major scene: the container goes down near the bottom, gets
// its new texts and slides up again. Ring, circles and counter are used again as they are.
void FAnalyzeJobViewController::initThirdView()
{
    QWidget *root = view();
    const int w = root->width();
    const int h = root->height();
    // Moved before it is made opaque again, so it does not flash up at its old place.
    m_bgView->move(0, h - 64);
    ViewAlpha::setAlpha(m_bgView, 1);
    // Drops the school number, which would otherwise ride along until the new count begins.
    m_countingLabel->setText(QString());
    // The major heading keeps the box measured for the school heading.
    m_subTitleLabel->setPlainText(Strings::localized(QStringLiteral("nf_analyze_major")));
    QRectF heading = m_subTitleLabel->frame();
    heading.moveTop(groupFrame(m_bottomCountingView).bottom() + 5);
    m_subTitleLabel->setFrame(heading);
    m_circleLabel->setPlainText(Strings::localized(QStringLiteral("nf_major_fill")));
    // Placed again because the new text has another width; its heights are those of the school
    // scene.
    placeCaption(m_circleLabel, QPointF(w / 2.0, h / 2.0), w);

    m_majorBottomView = resultLine(Strings::localizedFormat(QStringLiteral("nf_find_major_count"),
                                                            {Strings::format(QStringLiteral("%ld"), {majorCount})}),
                                   majorCount, true);
    const QSizeF majorLine = groupFrame(m_majorBottomView).size();
    placeGroup(m_majorBottomView, QRectF(QPointF((w - majorLine.width()) / 2, h - w375(84) - majorLine.height()),
                                         majorLine));
    ViewAlpha::setAlpha(m_majorBottomView, 0);
    m_majorBottomView->raise();

    QPointer<FAnalyzeJobViewController> self(this);
    Animations::animateFrame(m_bgView, QRect(0, 0, w, m_bgView->height()), kMoveMs, [self] {
        if (!self)
            return;
        // Switched before the animations start, since the counter, the names and the result line
        // choose schools or majors by it.
        self->isAnalyzingMajor = true;
        self->showThirdViewAnimation();
    });
}

void FAnalyzeJobViewController::showThirdViewAnimation()
{
    startAnimation();
}

// Puts the major line under the school line with the same left edge, into the place of the
// sentence, which fades out along with the ring scene. Then it asks for the priority.
void FAnalyzeJobViewController::moveThirdView()
{
    const QRectF schools = groupFrame(m_schoolBottomView);
    QRectF target = groupFrame(m_majorBottomView);
    target.moveTo(schools.left(), schools.bottom() + w375(20.5));
    ViewAlpha::fade(m_bottomCountingView, 0, kShortMoveMs);
    ViewAlpha::fade(m_bgView, 0, kShortMoveMs);
    QPointer<FAnalyzeJobViewController> self(this);
    animateGroup(m_majorBottomView, target, kShortMoveMs, [self] {
        if (!self)
            return;
        self->m_schoolBottomView->raise();
        self->m_majorBottomView->raise();
        self->showAlertView();
    });
}

// Asks which goes first, school or major. The indices passed on have to match
// actionSheetClickedButtonAtIndex: 0 is the school, 1 the major.
void FAnalyzeJobViewController::showAlertView()
{
    AlertController *sheet = AlertController::actionSheet(Strings::localized(QStringLiteral("nf_fill_strategy")), QString());
    QPointer<FAnalyzeJobViewController> self(this);
    sheet->addAction(Strings::localized(QStringLiteral("nf_action_school_priority")),
                     AlertController::ActionStyle::Default, [self] {
                         if (self)
                             self->actionSheetClickedButtonAtIndex(0);
                     });
    sheet->addAction(Strings::localized(QStringLiteral("nf_action_major_priority")),
                     AlertController::ActionStyle::Default, [self] {
                         if (self)
                             self->actionSheetClickedButtonAtIndex(1);
                     });
    m_sheet = sheet;
    sheet->show(view());
    tintSheet(sheet);
}

void FAnalyzeJobViewController::tintSheet(AlertController *sheet)
{
    // The sheet in the wizard's blue, its panel's corners rounded by 3 points.
    sheet->setActionTint(kBlue);
    sheet->setCornerRadius(3);
}

// Takes the choice, shows it as a third result line and then starts the wait. m_chosen makes the
// first valid choice final; another index leaves it unset, so the sheet can ask again.
void FAnalyzeJobViewController::actionSheetClickedButtonAtIndex(int index)
{
    if (m_chosen)
        return;
    if (index == 0) {
        addAnalyticsEvent(QStringLiteral("new_form_ai_sch_priority"));
        priority = QStringLiteral("sch");
        priorityString = Strings::localized(QStringLiteral("nf_school_priority"));
    } else if (index == 1) {
        addAnalyticsEvent(QStringLiteral("new_form_ai_maj_priority"));
        priority = QStringLiteral("major");
        priorityString = Strings::localized(QStringLiteral("nf_major_priority"));
    } else {
        // Closed without a choice: asked again, as the wizard cannot go on without one.
        showAlertView();
        return;
    }
    m_chosen = true;
    // This line has no number, so the count is 0 and nothing is coloured.
    m_chosenView = resultLine(priorityString, 0, false);
    const QRectF majors = groupFrame(m_majorBottomView);
    placeGroup(m_chosenView, QRectF(QPointF(majors.left(), majors.bottom() + w375(20.5)), groupFrame(m_chosenView).size()));
    ViewAlpha::setAlpha(m_chosenView, 0);
    m_chosenView->raise();
    ViewAlpha::fade(m_chosenView, 1, kMoveMs);
    QPointer<FAnalyzeJobViewController> self(this);
    // The same empty animation as in showBottomView: it ends together with the fade of the chosen
    // line.
    Animations::animateValue(this, 0, 1, kMoveMs, [](qreal) {}, [self] {
        if (!self)
            return;
        // The loading picture is up before the delegate is called, so the request runs under it
        // and its minimum time counts from about the same moment.
        self->showLoadingAnimation();
        if (FAnalyzeJobViewControllerlDelegate *d = self->delegate())
            d->goToNewFormWithPriority(self->priority);
    });
}

// Shows the loading picture and its caption and starts the minimum wait. Nothing here takes them
// down again: they play on until the host leaves the step, however long the answer needs.
void FAnalyzeJobViewController::showLoadingAnimation()
{
    QWidget *root = view();
    const int w = root->width();
    m_loadingView = new AnimatedImageView(root);
    m_loadingView->playNamed(QStringLiteral("loadingGif"));
    const QRectF pictureAt = playedPictureFrame(QStringLiteral("loadingGif"), QPointF(w / 2.0, root->height() / 2.0), w);
    ExactPlacement::place(m_loadingView, pictureAt);
    m_loadingView->show();
    auto *loading = placedLabel(Strings::localized(QStringLiteral("new_form_ing")), w375(14), kMidGrey, root);
    loading->setAlignment(Qt::AlignCenter);
    placeCentred(loading, pictureAt.bottom() + w375(21.5), w);
    loading->show();
    m_loadingLabel = loading;
    // Two seconds whatever the request does; the host opens the form only when both this report
    // and the answer are there.
    StepClock::after(kLoadingMs, this, [this] { endLoading(); });
}

void FAnalyzeJobViewController::endLoading()
{
    if (FAnalyzeJobViewControllerlDelegate *d = delegate())
        d->couldEndLoading();
}

// Goes past BaseViewController's version to the one above it; calling the direct base instead
// would bring its handling of the overlay back.
void FAnalyzeJobViewController::viewDidDisappear(bool animated)
{
    // The progress overlay is the host's business here.
    ViewController::viewDidDisappear(animated);
}
