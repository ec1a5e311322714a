/*
 * Plays the exam score step as one timed chain, from a scanned-candidates counter to a bar chart
 * of score buckets and a closing ranking line, and then tells the delegate. configureData turns
 * analyzeData and the user's settings into the lists and figures that the scenes draw, so it has
 * to run before initUI. After the view appears, each stage starts the next from a timer or an
 * animation's end: counter, move to the top, chart scene, batch lines, the student's bar, closing
 * sentence, gotoNext. The stages share the member widgets, so each scene must be built before the
 * stage that animates it. Most delayed callbacks hold the controller in a QPointer and stop if it
 * is gone.
 */
#include "FAnalyzeScoreViewController.h"

#include "FAnalyzeScoreViewControllerlDelegate.h"
#include "NewFormStyle.h"
#include "View/Form/PlacedLabel.h"
#include "Util/ToolsUtil.h"
#include "View/RuleView.h"
#include "foundation/Logger.h"
#include "foundation/ModelReader.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "ui/AnimatedImageView.h"
#include "ui/Animations.h"
#include "ui/AttributedLabel.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/PlainLabel.h"
#include "ui/SlotBarChartView.h"
#include "ui/ViewAlpha.h"
#include "ui/ViewBackground.h"

#include <QLabel>

#include <cmath>

using namespace NewFormStyle;

namespace {
// Counting and moving are both scheduled from viewDidAppear, so the count has to be shorter than
// kMoveAtMs: it ends at 1300 ms, and the full number then rests for about 700 ms before the
// sentence moves at 2000 ms.
constexpr int kCountMs = 1300;
constexpr int kMoveAtMs = 2000;
constexpr int kMoveMs = 300;
constexpr int kLinesDelayMs = 100;
constexpr int kGrowMs = 500;
constexpr int kFiguresMs = 200;
constexpr int kSentenceDelayMs = 1200;
constexpr qreal kChartHeight = 187.5;
const QColor kBar(237, 240, 242);
const QColor kLabelDark(42, 42, 42);
const QColor kAxis(227, 227, 227);

// A value that cannot be read as an integer counts as 0, so incomplete data still yields a number
// for every bucket and figure.
qint64 integerOf(const QJsonValue &value)
{
    return ModelReader::toInteger(value).value_or(0);
}

} // namespace

FAnalyzeScoreViewController::FAnalyzeScoreViewController(QObject *parent)
    : BaseViewController(parent)
{
}

void FAnalyzeScoreViewController::setDelegate(FAnalyzeScoreViewControllerlDelegate *delegate)
{
    m_delegate = delegate;
}

// Rounds up: returns the first bucket whose score is at least s, which relies on the list being in
// ascending order. With scores 400, 410, 420, a score of 405 gives 1, and 500 gives the last
// index, 2. An empty list gives -1, so callers must check before using the result as a position.
int FAnalyzeScoreViewController::findIndexForScore(const QJsonArray &list, int s)
{
    if (list.isEmpty())
        return -1;
    for (int i = 0; i < list.size(); ++i)
        if (integerOf(list.at(i).toObject().value(QStringLiteral("score"))) >= s)
            return i;
    return int(list.size()) - 1;
}

// Rounds down, unlike findIndexForScore: the loop runs to the end and the last bucket not above s
// wins. With 400, 410, 420, a score of 405 gives 0 and 415 gives 1. A score below every bucket, or
// an empty list, also gives 0, so the result alone does not prove that a bucket exists.
int FAnalyzeScoreViewController::scoreIndexFor(const QJsonArray &list, int s)
{
    int index = 0;
    for (int i = 0; i < list.size(); ++i)
        if (integerOf(list.at(i).toObject().value(QStringLiteral("score"))) <= s)
            index = i;
    return index;
}

// Picks the buckets that get a label on the x axis. For 12 buckets, 14 and 19 are both cut to 11
// and the repeat is dropped, giving 0, 4, 9, 11; for a count of 0 each candidate becomes -1 and
// the result is empty.
QList<int> FAnalyzeScoreViewController::xLabelBuckets(int count)
{
    QList<int> out;
    for (int bucket : {0, 4, 9, 14, 19}) {
        // A shorter list keeps the labels that lie in it, and its last bucket closes the axis.
        const int b = qMin(bucket, count - 1);
        if (b >= 0 && !out.contains(b))
            out.append(b);
    }
    return out;
}

void FAnalyzeScoreViewController::configureData()
{
    scoreList = analyzeData.value(QStringLiteral("score_list")).toArray();
    // The lists are emptied first, so calling this again replaces the data instead of adding to
    // it.
    peopleCountList.clear();
    peopleCountMax = 0;
    for (const QJsonValue &bucket : scoreList) {
        // Each bucket is raised by 2000 so that one with no people still has a visible bar. Counts
        // of 0 and 8000 become 2000 and 10000; the maximum is taken from the raised numbers, so
        // values and maximum stay on the same scale.
        const qint64 people = integerOf(bucket.toObject().value(QStringLiteral("people_cnt"))) + 2000;
        peopleCountList.append(QString::number(people));
        peopleCountMax = qMax(peopleCountMax, people);
    }
    batchList.clear();
    for (const QJsonValue &entry : analyzeData.value(QStringLiteral("batch_list")).toArray()) {
        const QJsonObject line = entry.toObject();
        const QString code = ModelReader::toText(line.value(QStringLiteral("batch"))).value_or(QString());
        const QString name = ToolsUtil::getBatchSimpleName(code).value_or(QString());
        const int lineScore = int(integerOf(line.value(QStringLiteral("score"))));
        // The "score" entry holds a bucket index as text, not the score itself:
        // initAnalyzeDataView multiplies it by the slot width to place the line. It is -1 when
        // there are no buckets, and no line is built in that case.
        batchList.append({{QStringLiteral("batch"), name},
                          {QStringLiteral("score"), QString::number(findIndexForScore(scoreList, lineScore))}});
        LOG_INFO(QStringLiteral("%1 after %2").arg(code, name));
    }
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QString scoreText = user.value(QStringLiteral("user_last_score")).toString();
    // Text that is not a whole number gives 0 here, while the figure below shows scoreText as it
    // was stored.
    score = scoreText.toInt();
    // Needs scoreList and score to be set already. The index selects the bar that the student's
    // own bar covers.
    scoreIndex = scoreIndexFor(scoreList, score);
    registerCount = integerOf(analyzeData.value(QStringLiteral("register_count")));
    locationString = ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString();

    // bottomText and bottomNumber run in parallel: entry i of both fills cell i in
    // initBottomCells.
    bottomText = {Strings::localized(QStringLiteral("nf_data_score")),
                  Strings::localized(QStringLiteral("nf_data_ranking")),
                  Strings::localized(QStringLiteral("nf_data_same_score"))};
    const qint64 rank = integerOf(analyzeData.value(QStringLiteral("score_rank")));
    const qint64 same = integerOf(analyzeData.value(QStringLiteral("score_count")));
    const QString noData = Strings::localized(QStringLiteral("nf_no_data"));
    // Each figure ends in a space and a one-character unit. initBottomCells counts on those two
    // characters when it sets the number larger than its unit, so a longer unit needs a change
    // there too. A rank or count below 1 is shown as the no-data text.
    bottomNumber = {Strings::format(QStringLiteral("%@ 分"), {scoreText}),
                    rank < 1 ? noData : Strings::format(QStringLiteral("%ld 名"), {rank}),
                    same < 1 ? noData : Strings::format(QStringLiteral("%ld 位"), {same})};
}

void FAnalyzeScoreViewController::initUI()
{
    // The size must be set before the scene is built, because initSecondView reads the width and
    // height for its placement.
    view()->resize(stepSize());
    initSecondView();
}

void FAnalyzeScoreViewController::initSecondView()
{
    QWidget *root = view();
    const int w = root->width();
    const int h = root->height();
    m_secondView = new QWidget(root);
    m_secondView->setGeometry(root->rect());

    PlacedLabel *heading = placedLabel(Strings::localized(QStringLiteral("nf_analyze_enroll")), 15, kDark, m_secondView);
    placeCentred(heading, w375(58.5), w);

    auto *picture = new AnimatedImageView(m_secondView);
    picture->playNamed(QStringLiteral("analyzeEnroll"));
    ExactPlacement::place(picture, playedPictureFrame(QStringLiteral("analyzeEnroll"), QPointF(w / 2.0, h / 2.0 - 32), w));

    // A child of the root rather than of m_secondView, so it stays visible when that scene fades
    // out and can travel to the top as the next scene's heading.
    m_bottomCountingView = new QWidget(root);
    const qint64 year = integerOf(analyzeData.value(QStringLiteral("register_year")));
    // Laid out in whole points inside the sentence, which moves to a half point later.
    m_prefixLabel = placedLabel(Strings::format(QStringLiteral("已扫描%d年%@"), {year, locationString}), w375(15), kMidGrey,
                                m_bottomCountingView);
    // Created with the final number so that its size hint reserves the full width. The text is
    // reset to 0 only after measuring; otherwise the words around it would be laid out for a
    // single digit and the growing number would not fit.
    m_countingLabel = placedLabel(ToolsUtil::getDecimalStyleNumberString(registerCount), w375(15), kOrange,
                                  m_bottomCountingView);
    m_countingLabel->setAlignment(Qt::AlignCenter);
    const QSize prefix = m_prefixLabel->sizeHint();
    const QSize counter = m_countingLabel->sizeHint() + QSize(4, 0);
    const QSize suffixSize = (m_suffixLabel = placedLabel(QStringLiteral("名考生的录取情况"), w375(15), kMidGrey,
                                                          m_bottomCountingView))->sizeHint();
    m_countingLabel->setText(QStringLiteral("0"));
    const int sentenceHeight = counter.height();
    const int sentenceWidth = prefix.width() + counter.width() + suffixSize.width();
    // Centred across the step: on a half point for a sentence of odd width; its words centred in its height.
    placeGroup(m_bottomCountingView, QRectF((w - sentenceWidth) / 2.0, h - w375(84) - sentenceHeight, sentenceWidth,
                                            sentenceHeight));
    setPlaceInGroup(m_prefixLabel, QRectF(QPointF(0, (sentenceHeight - prefix.height()) / 2.0), prefix));
    setPlaceInGroup(m_countingLabel, QRectF(QPointF(prefix.width(), 0), counter));
    setPlaceInGroup(m_suffixLabel,
                    QRectF(QPointF(prefix.width() + counter.width(), (sentenceHeight - suffixSize.height()) / 2.0), suffixSize));
    // Gives the whole sentence with the final count, so the accessible name does not depend on how
    // far the counter has run.
    m_bottomCountingView->setAccessibleName(m_prefixLabel->text() + ToolsUtil::getDecimalStyleNumberString(registerCount)
                                            + m_suffixLabel->text());
}

void FAnalyzeScoreViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    // The sequence plays once per controller: m_started is never reset here, so coming back to the
    // view does not start a second chain over the widgets already built.
    if (m_started)
        return;
    m_started = true;
    StepClock::after(0, this, [this] { showSecondViewAnimation(); });
    StepClock::after(kMoveAtMs, this, [this] { moveSecondViewAnimation(); });
}

void FAnalyzeScoreViewController::showSecondViewAnimation()
{
    QPointer<PlacedLabel> counter(m_countingLabel);
    const qint64 to = registerCount;
    Animations::run(
        m_countingLabel, QStringLiteral("countdown"), kCountMs,
        [counter, to](qreal t) {
            // Runs from 1 to the final count, dropping fractions: for 1001 it shows 501 halfway.
            // At t = 1 the formula gives exactly the final count, also when that is 0.
            if (counter)
                counter->setText(ToolsUtil::getDecimalStyleNumberString(qint64(1 + (to - 1) * t)));
        },
        {}, QEasingCurve::Linear);
}

void FAnalyzeScoreViewController::moveSecondViewAnimation()
{
    QRectF target = groupFrame(m_bottomCountingView);
    // Keeps the sentence's size and changes only its position. The division is between integers,
    // so a half point is dropped: in a view 375 wide, a sentence 200 wide goes to x = 87.
    target.moveTo((view()->width() - int(target.width())) / 2, w375(27.5));
    ViewAlpha::fade(m_secondView, 0, kMoveMs);
    if (titleLabel)
        ViewAlpha::fade(titleLabel, 0, kMoveMs);
    QPointer<FAnalyzeScoreViewController> self(this);
    animateGroup(m_bottomCountingView, target, kMoveMs, [self] {
        if (!self)
            return;
        // The orange counter turns grey together with its neighbours, since the sentence now
        // serves as a quiet heading. This waits for the end of the move, as does building the
        // chart scene.
        for (PlacedLabel *l : {self->m_prefixLabel, self->m_countingLabel, self->m_suffixLabel})
            l->setTextColor(kGrey);
        self->m_bottomCountingView->raise();
        self->showAnalyzeDataView();
    });
}

void FAnalyzeScoreViewController::showAnalyzeDataView()
{
    QWidget *root = view();
    m_bgView = new QWidget(root);
    // Starts with its top 64 points above the lower edge and slides up to fill the view. The size
    // must be final already, because initAnalyzeDataView lays everything out from it.
    m_bgView->setGeometry(0, root->height() - 64, root->width(), root->height());
    initAnalyzeDataView();
    m_bgView->show();
    // The chart scene was created after the sentence and so lies above it; raising the sentence
    // again keeps it readable while the scene slides underneath.
    m_bottomCountingView->raise();
    QPointer<FAnalyzeScoreViewController> self(this);
    Animations::animateFrame(m_bgView, QRect(0, 0, root->width(), root->height()), kMoveMs, [self] {
        if (!self)
            return;
        // The bars start only when the scene has arrived, and the batch lines follow 100 ms after
        // the stroke begins.
        self->m_scoreChart->strokeChart();
        StepClock::after(kLinesDelayMs, self, [self] {
            if (self)
                self->showBaseView();
        });
    });
}

void FAnalyzeScoreViewController::initAnalyzeDataView()
{
    const int w = m_bgView->width();
    const int h = m_bgView->height();
    // Centred across the scene: on a half point for a heading of odd width.
    PlacedLabel *heading = placedLabel(Strings::localized(QStringLiteral("nf_analyze_score")), 15, kDark, m_bgView);
    placeCentred(heading, w375(55), w);

    const qreal side = w375(24.5);
    const qreal chartWidth = w - 2 * side;
    m_scoreChart = new SlotBarChartView(m_bgView);
    // Its centre 32 above the middle; a quarter point has no device pixel, so the top goes to the half
    // point nearest to it.
    const qreal top = std::round(2 * (h / 2.0 - 32 - kChartHeight / 2)) / 2;
    // With h = 603 the unrounded top is 301.5 - 32 - 93.75 = 175.75, which becomes 176.
    const QRectF chart(side, top, chartWidth, kChartHeight);
    m_scoreChart->setFrame(chart);
    m_scoreChart->setBarColor(kBar);
    m_scoreChart->setMaxValue(peopleCountMax);
    m_scoreChart->setYLabels({QStringLiteral("0"), ToolsUtil::getUserConfig().value(QStringLiteral("gaokao_max_score")).toString()});
    m_scoreChart->setValues(peopleCountList);
    // The width of one bucket, shared by the bars, batch lines, student's bar and axis labels, so
    // all of them line up. An empty list gives 0 instead of a division by zero. Bars are 4 points
    // narrower than their slot.
    m_slot = peopleCountList.isEmpty() ? 0 : chartWidth / peopleCountList.size();
    m_scoreChart->setSlotWidth(m_slot);
    m_scoreChart->setBarWidth(m_slot - 4);

    // Lines and the student's bar are placed on the bars as the chart draws them, to the half point.
    const QPointF chartOrigin = m_scoreChart->pos();
    // The height on which the bars stand: the chart keeps kBaseReserve free beneath them. Batch
    // lines and the student's bar use the same base.
    const qreal base = chart.bottom() - SlotBarChartView::kBaseReserve;
    // Builds one batch line and its name, and stores them through the two references to member
    // pointers. Both start transparent and are faded in by showBaseView.
    auto batchLine = [&](int entry, RuleView *&line, PlacedLabel *&name) {
        const QVariantMap b = batchList.at(entry);
        // The left edge of the bucket's slot, not the middle of its bar. With slots of 16 points,
        // index 3 lies 48 points from the chart's left, and the line covers 47.5 to 48.5.
        const qreal x = chart.left() + m_slot * b.value(QStringLiteral("score")).toInt();
        line = new RuleView(QRectF(x - 0.5, base - kChartHeight, 1, kChartHeight), kBlue, m_bgView);
        ViewAlpha::setAlpha(line, 0);
        name = placedLabel(b.value(QStringLiteral("batch")).toString(), 12, kLabelDark, m_bgView);
        const QSizeF size = name->sizeHint();
        name->setFrame(QRectF(QPointF(x - size.width() / 2, line->frame().top() - 9.5 - size.height()), size));
        ViewAlpha::setAlpha(name, 0);
    };
    // At most the first two batches are drawn. Without buckets the index is -1 and the slot is 0,
    // so the pointers are left unset, which showBaseView allows for.
    if (!batchList.isEmpty() && !peopleCountList.isEmpty())
        batchLine(0, m_firstLine, m_firstlabel);
    if (batchList.size() >= 2 && !peopleCountList.isEmpty()) {
        batchLine(1, m_secondLine, m_secondlabel);
        if (m_firstlabel) {
            // Keeps 3 points between the two names when their lines are close. If the first name
            // ends at 150 and the second would start at 140, the second moves 13 points right to
            // 153; its line stays on its bucket.
            const qreal minLeft = m_firstlabel->frame().right() + 3;
            const QRectF second = m_secondlabel->frame();
            if (second.left() < minLeft)
                m_secondlabel->setFrame(second.translated(minLeft - second.left(), 0));
        }
    }

    // On the student's bucket bar, exactly as wide, standing on the base; it grows later.
    const QRectF bucket = m_scoreChart->barRect(scoreIndex);
    // barRect is relative to the chart, so the chart's position is added to get scene coordinates.
    // When the chart has no rectangle for the bucket, the place is worked out from the slot, with
    // 2 points being half the gap between bars.
    const qreal barLeft = bucket.isNull() ? chartOrigin.x() + scoreIndex * m_slot + 2 : chartOrigin.x() + bucket.left();
    // Height 0 with its bottom on the base, ready for showMyData to grow it. The width is held at
    // 0 or more, since slots narrower than 4 points would make it negative.
    m_myScoreView = new RuleView(QRectF(barLeft, base, qMax<qreal>(0, m_slot - 4), 0), kBlue, m_bgView);
    m_myScoreView->setAccessibleName(QStringLiteral("你"));
    m_myScoreLabel = placedLabel(QStringLiteral("你"), 14, kBlue, m_bgView);
    // Needs both the bar and the caption to exist. This place belongs to the bar without height;
    // showMyData calls it again once the bar has grown.
    placeMyScoreLabel();
    ViewAlpha::setAlpha(m_myScoreLabel, 0);

    const QRectF axisFrame(chart.left(), chart.bottom() - 15 - 1, chartWidth, 1);
    new RuleView(axisFrame, kAxis, m_bgView); // the parent keeps it
    if (!scoreList.isEmpty()) {
        const QList<int> buckets = xLabelBuckets(int(scoreList.size()));
        for (int i = 0; i < buckets.size(); ++i) {
            const int b = buckets.at(i);
            const QString text = QString::number(integerOf(scoreList.at(b).toObject().value(QStringLiteral("score"))));
            PlacedLabel *x = placedLabel(text, 12, kLabelDark, m_bgView);
            const QSizeF size = x->sizeHint();
            // The last label is aligned to the right end of the axis so that it does not run past
            // it; the others start at their bucket's left edge. A lone label is both first and
            // last, and i > 0 keeps it on the left.
            const bool last = i == buckets.size() - 1 && i > 0;
            const qreal left = last ? axisFrame.right() - size.width() : axisFrame.left() + m_slot * b;
            x->setFrame(QRectF(QPointF(left, axisFrame.bottom() + 10), size));
            m_xLabels.append(x);
        }
    }
    initBottomCells();
}

// Builds the three figure cells as children of the root, so they do not slide in with the chart
// scene and must be faded out on their own at the end. Their lower edge is where the counting
// sentence stood in the first scene.
void FAnalyzeScoreViewController::initBottomCells()
{
    QWidget *root = view();
    const int w = root->width();
    const qreal cellHeight = w375(75);
    for (int i = 0; i < 3; ++i) {
        auto *cell = new QWidget(root);
        placeGroup(cell, QRectF(i * w / 3.0, root->height() - w375(84) - cellHeight, w / 3.0, cellHeight));
        auto *figure = new PlacedLabel(cell);
        const QString number = bottomNumber.value(i);
        AttributedString runs(number, Fonts::systemFont(14), kGrey);
        // The number is large and orange, its space and unit stay small and grey: for "523 分", 5
        // characters less 2 leaves the first 3. The no-data text has no unit to split off and
        // keeps the plain style.
        if (number != Strings::localized(QStringLiteral("nf_no_data"))) {
            runs.setFont(Fonts::systemFont(19), 0, int(number.size()) - 2);
            runs.setColor(kOrange, 0, int(number.size()) - 2);
        }
        figure->setRuns(runs);
        figure->setAccessibleName(number + QLatin1Char(' ') + bottomText.value(i));
        const QSizeF natural = runs.sizeForWidth(0);
        const QSize figureSize(int(std::ceil(natural.width())), int(std::ceil(natural.height())));
        // The figure ends 3 points above the cell's middle and the caption starts 3 below it. That
        // gap of 6 is also part of the divider's height, so the three values have to change
        // together.
        setPlaceInGroup(figure, QRectF(QPointF((w / 3 - figureSize.width()) / 2, cellHeight / 2 - 3 - figureSize.height()),
                                       figureSize));
        PlacedLabel *caption = placedLabel(bottomText.value(i), 13, kDark, cell);
        const QSize captionSize = caption->sizeHint();
        setPlaceInGroup(caption, QRectF(QPointF((w / 3 - captionSize.width()) / 2, cellHeight / 2 + 3), captionSize));
        // Dividers stand only between cells, so the third cell has none.
        if (i < 2) {
            // One point wide, its right edge half a point inside the cell's.
            const int dh = figureSize.height() + captionSize.height() + 6;
            auto *divider = new RuleView(kLine, cell);
            setPlaceInGroup(divider, QRectF(w / 3 - 1.5, (cellHeight - dh) / 2.0, 1, dh));
            m_dividers.append(divider);
        }
        ViewAlpha::setAlpha(cell, 0);
        m_bottomView.append(cell);
        m_figures.append(figure);
    }
}

void FAnalyzeScoreViewController::showBaseView()
{
    // Entries are null when there are fewer than two batches or no buckets, hence the check in the
    // loop.
    const QList<QWidget *> lines{m_firstLine, m_secondLine, m_firstlabel, m_secondlabel};
    for (QWidget *v : lines)
        if (v)
            ViewAlpha::fade(v, 1, kMoveMs);
    QPointer<FAnalyzeScoreViewController> self(this);
    // One timer for the four fades: the bar grows when they have ended.
    Animations::animateValue(this, 0, 1, kMoveMs, [](qreal) {}, [self] {
        if (self)
            self->showMyData();
    });
}

// Grows the student's bar and fades in the three cells at the same time. Whichever branch runs,
// grown follows after kGrowMs, places and shows the caption, and schedules the closing scene 1200
// ms later.
void FAnalyzeScoreViewController::showMyData()
{
    QPointer<FAnalyzeScoreViewController> self(this);
    auto grown = [self] {
        if (!self)
            return;
        self->placeMyScoreLabel();
        ViewAlpha::setAlpha(self->m_myScoreLabel, 1);
        StepClock::after(kSentenceDelayMs, self, [self] {
            if (self)
                self->showBottomAnalysis();
        });
    };
    if (!peopleCountList.isEmpty() && peopleCountMax > 0) {
        // As high as the chart's bar of that bucket, as the chart draws it.
        const QRectF bucket = m_scoreChart->barRect(scoreIndex);
        // The fallback scales as the value list does: a bucket of 5000 against a maximum of 10000
        // gets half of the height available above the base.
        const qreal barHeight = !bucket.isNull() ? bucket.height()
                                                 : peopleCountList.value(scoreIndex).toDouble() / peopleCountMax
                                                       * (kChartHeight - SlotBarChartView::kBaseReserve);
        const QRectF start = m_myScoreView->frame();
        const qreal bottom = start.bottom();
        Animations::animateValue(
            m_myScoreView, start.height(), barHeight, kGrowMs,
            [self, start, bottom](qreal height) {
                // The bottom edge is held and the top is recomputed from the height, so the bar
                // rises from the base instead of growing downwards.
                if (self)
                    self->m_myScoreView->setFrame(QRectF(start.left(), bottom - height, start.width(), height));
            },
            grown);
    } else {
        // Nothing to grow, but the same time passes before grown is called, so the sequence still
        // reaches its end with empty data.
        Animations::animateValue(this, 0, 1, kGrowMs, [](qreal) {}, grown);
    }
    for (QWidget *cell : m_bottomView)
        ViewAlpha::fade(cell, 1, kFiguresMs);
}

void FAnalyzeScoreViewController::placeMyScoreLabel()
{
    // Its bottom 2 points above the bar's top, centred on the bar.
    // The bar's edges lie between pixels, so the caption is placed in fractional points too.
    const QRectF bar = m_myScoreView->frame();
    const QSizeF size = m_myScoreLabel->sizeHint();
    m_myScoreLabel->setFrame(QRectF(QPointF(bar.center().x() - size.width() / 2, bar.top() - 2 - size.height()), size));
}

void FAnalyzeScoreViewController::showBottomAnalysis()
{
    QWidget *root = view();
    // Takes the place at the top where the counting sentence stands, starting transparent, so that
    // one fades into the other.
    m_nextTitleLabel = placedLabel(Strings::localizedFormat(QStringLiteral("nf_score_ranking_text"),
                                                            {score, integerOf(analyzeData.value(QStringLiteral("score_rank")))}),
                                   14, kGrey, root);
    m_nextTitleLabel->setAlignment(Qt::AlignCenter);
    placeCentred(m_nextTitleLabel, w375(27.5), root->width());
    ViewAlpha::setAlpha(m_nextTitleLabel, 0);
    m_nextTitleLabel->raise();

    for (QWidget *cell : m_bottomView) {
        QRectF target = groupFrame(cell);
        // All three cells keep their size and meet at the top centre while they fade, so they seem
        // to merge into the new sentence.
        target.moveTo((root->width() - target.width()) / 2, w375(27.5));
        animateGroup(cell, target, kMoveMs);
        ViewAlpha::fade(cell, 0, kMoveMs);
    }
    ViewAlpha::fade(m_bottomCountingView, 0, kMoveMs);
    ViewAlpha::fade(m_bgView, 0, kMoveMs);
    ViewAlpha::fade(m_nextTitleLabel, 1, kMoveMs);
    QPointer<FAnalyzeScoreViewController> self(this);
    // Serves only as a timer as long as the fades, so the delegate is told after the old scene has
    // gone.
    Animations::animateValue(this, 0, 1, kMoveMs, [](qreal) {}, [self] {
        if (self)
            self->gotoNext();
    });
}

// The end of the chain. Without a delegate nothing further happens and the closing sentence stays
// on screen.
void FAnalyzeScoreViewController::gotoNext()
{
    if (FAnalyzeScoreViewControllerlDelegate *d = delegate())
        d->didFinishAnalyzeScore();
}

void FAnalyzeScoreViewController::viewDidDisappear(bool animated)
{
    // The progress overlay is the host's business here.
    ViewController::viewDidDisappear(animated);
}
