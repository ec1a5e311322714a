#include "FirstAnalyzeViewController.h"

#include "FirstAnalyzeViewlDelegate.h"
#include "NewFormStyle.h"
#include "Util/ToolsUtil.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "GatheringSummaryView.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/ViewAlpha.h"

#include <QLabel>

using namespace NewFormStyle;

namespace {
constexpr int kLineStepMs = 500;
constexpr int kFinishedPauseMs = 400;
constexpr int kMoveMs = 300;

// The box a placed label of the text takes (placedSize), measured from the runs it is drawn in; a
// text a label measures its own way (none, or spaces at an end) is measured by such a label.
QSizeF textBox(const AttributedString &runs)
{
    const QString &text = runs.string();
    if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace() && !text.contains(u'\n')
        && !text.contains(QChar::LineSeparator) && !text.contains(QChar::ParagraphSeparator) && runs.runs().isEmpty())
        return runs.sizeForWidth(0, 1);
    PlacedLabel probe;
    probe.setFont(runs.baseFont());
    probe.setTextColor(runs.baseColor());
    probe.setPlainText(text);
    return placedSize(&probe);
}
} // namespace

FirstAnalyzeViewController::FirstAnalyzeViewController(QObject *parent)
    : BaseViewController(parent)
{
}

void FirstAnalyzeViewController::setDelegate(FirstAnalyzeViewlDelegate *delegate)
{
    m_delegate = delegate;
}

void FirstAnalyzeViewController::initUI()
{
    initFirstView();
}

void FirstAnalyzeViewController::initFirstView()
{
    QWidget *root = view();
    root->resize(stepSize());
    const int w = root->width();
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QString score = user.value(QStringLiteral("user_last_score")).toString();
    const QString wenli = user.value(QStringLiteral("user_wenli")).toString();
    const QString province = ToolsUtil::getAppConfig().value(QStringLiteral("current_location")).toString();

    m_firstView = new GatheringSummaryView(root);
    m_firstView->setGeometry(root->rect());

    // Every place below is worked out in points from the one above it: a text centred across the
    // step or on its mark, or a rule, may lie on a half point, and what hangs from it follows.
    PlacedLabel *title = placedLabel(Strings::localized(QStringLiteral("nf_finish_get_data")), 15, kDark, root);
    placeCentred(title, w375(27), w);
    m_titleLabel = title;

    // The rules are half a point high and keep their half-point places; what follows a rule is placed
    // from its bottom.
    auto rule = [&](qreal left, qreal top) {
        const QRectF frame(left, top, w, 0.5);
        m_firstView->addRule(frame, kLine);
        return frame.bottom();
    };
    const qreal line1Bottom = rule(0, title->frame().bottom() + w375(22.5));

    // A plain text with its top left corner there, in the box a label of it would take.
    auto placeAt = [&](GatheringSummaryView::Text which, const AttributedString &runs, const QPointF &at) {
        const QRectF frame(at, textBox(runs));
        m_firstView->setText(which, runs, frame);
        return frame;
    };
    // A mark at its own size and its caption 13 right of it, centred on it.
    auto markAndCaption = [&](const QString &image, const char *key, GatheringSummaryView::Text which, qreal top) {
        const QRectF markAt = m_firstView->addMark(Images::named(image), QPointF(w375(25), top));
        const AttributedString runs(Strings::localized(key), Fonts::systemFont(w375(15)), kBlue);
        const QSizeF size = textBox(runs);
        const QRectF frame(QPointF(markAt.right() + w375(13), markAt.center().y() - size.height() / 2), size);
        m_firstView->setText(which, runs, frame);
        return frame;
    };

    const QRectF caption1 = markAndCaption(QStringLiteral("volunteer_circle_blue"), "nf_now_score",
                                           GatheringSummaryView::ScoreCaption, line1Bottom + w375(25));

    // The number large and dark, "分" small and grey, drawn as a label of runs draws them.
    const QString scoreString = Strings::format(QStringLiteral("%@分"), {score});
    AttributedString scoreRuns(scoreString, Fonts::systemFont(w375(16)), kGrey);
    scoreRuns.setFont(Fonts::systemFont(w375(20)), 0, int(scoreString.size()) - 1);
    scoreRuns.setColor(kDark, 0, int(scoreString.size()) - 1);
    const QRectF scoreAt(QPointF(caption1.left(), caption1.bottom() + w375(23)), scoreRuns.sizeForWidth(0, 1));
    m_firstView->setText(GatheringSummaryView::Score, scoreRuns, scoreAt, false);

    const QString track = Strings::localized(wenli == QStringLiteral("li") ? QStringLiteral("like")
                                                                          : QStringLiteral("wenke"));
    const AttributedString placeRuns(Strings::format(QStringLiteral("%@ - %@"), {province, track}),
                                     Fonts::systemFont(w375(16)), kGrey);
    placeAt(GatheringSummaryView::Place, placeRuns,
            QPointF(scoreAt.right() + w375(23), scoreAt.bottom() - textBox(placeRuns).height()));

    const qreal line2Bottom = rule(caption1.left(), scoreAt.bottom() + w375(18));

    const QRectF caption2 = markAndCaption(QStringLiteral("volunteer_circle_oranger"), "nf_to_do_future",
                                           GatheringSummaryView::JobCaption, line2Bottom + w375(25));

    const AttributedString jobRuns(zhineng, Fonts::systemFont(w375(20)), kDark);
    const QRectF jobAt = placeAt(GatheringSummaryView::Job, jobRuns, QPointF(caption2.left(), caption2.bottom() + w375(23)));
    const AttributedString tradeRuns(trade, Fonts::systemFont(w375(16)), kGrey);
    QRectF tradeAt = placeAt(GatheringSummaryView::Trade, tradeRuns,
                             QPointF(jobAt.right() + w375(23), jobAt.center().y() - textBox(tradeRuns).height() / 2.0));
    if (tradeAt.right() > m_firstView->width())
        tradeAt = placeAt(GatheringSummaryView::Trade, tradeRuns, QPointF(caption2.left(), tradeAt.bottom() + w375(10)));

    const qreal line3Bottom = rule(0, tradeAt.bottom() + w375(20));

    // The log's lines keep their half-point places: each is placed from the exact bottom of the one above.
    m_label3 = placedLabel(Strings::localized(QStringLiteral("nf_ready_data_ing")), 13, kPale, m_firstView);
    placeCentred(m_label3, line3Bottom + w375(31.5), w);
    m_label2Top = m_label3->frame().bottom() + w375(20);
}

PlacedLabel *FirstAnalyzeViewController::makeLogLine(QWidget *parent, qreal top)
{
    // Placed as a line of one space, as the log's first line is before it has a text.
    PlacedLabel *line = placedLabel(QStringLiteral(" "), 13, kPale, parent);
    placeCentred(line, top, view()->width());
    line->hide();
    return line;
}

PlacedLabel *FirstAnalyzeViewController::firstAnimationLabel2()
{
    if (!m_label2 && m_firstView) {
        m_label2 = makeLogLine(m_firstView, m_label2Top);
        m_label1Top = m_label2->frame().bottom() + w375(20);
    }
    return m_label2;
}

PlacedLabel *FirstAnalyzeViewController::firstAnimationLabel1()
{
    // Over the summary and the title, so that it can move up across them.
    if (!m_label1 && firstAnimationLabel2())
        m_label1 = makeLogLine(view(), m_label1Top);
    return m_label1;
}

QList<QRectF> FirstAnalyzeViewController::rules() const
{
    return m_firstView ? m_firstView->ruleFrames() : QList<QRectF>();
}

void FirstAnalyzeViewController::setLine(PlacedLabel *line, const QString &text)
{
    line->setPlainText(text);
    placeCentred(line, line->frame().top(), view()->width());
}

void FirstAnalyzeViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (m_started)
        return;
    m_started = true;
    StepClock::after(kLineStepMs, this, [this] { showFirstViewAnimation1(); });
}

void FirstAnalyzeViewController::showFirstViewAnimation1()
{
    const QString was = m_label3->text();
    setLine(m_label3, Strings::localized(QStringLiteral("nf_employ_data")));
    setLine(firstAnimationLabel2(), was);
    m_label2->show();
    StepClock::after(kLineStepMs, this, [this] { showFirstViewAnimation2(); });
}

void FirstAnalyzeViewController::showFirstViewAnimation2()
{
    const QString was3 = m_label3->text();
    const QString was2 = firstAnimationLabel2()->text();
    setLine(m_label3, Strings::localized(QStringLiteral("nf_enroll_data")));
    setLine(m_label2, was3);
    setLine(firstAnimationLabel1(), was2);
    m_label1->show();
    StepClock::after(kLineStepMs, this, [this] { finishAnimation(); });
}

void FirstAnalyzeViewController::finishAnimation()
{
    if (FirstAnalyzeViewlDelegate *d = delegate())
        d->didFinishFirstAnalyze();
}

void FirstAnalyzeViewController::showLoadSuccessResult()
{
    setLine(firstAnimationLabel1(), Strings::localized(QStringLiteral("nf_finish_data")));
    m_label1->show();
    auto *tick = new ExactImageView(Images::named(QStringLiteral("volunteer_right")), m_firstView);
    const qreal side = w375(16);
    const QRectF line = m_label1->frame();
    tick->setFrame(QRectF(line.left() - 2 - side, line.center().y() - side / 2, side, side));
    tick->show();
    m_finishImageView = tick;
    StepClock::after(kFinishedPauseMs, this, [this] { moveFirstAnimationLabelToTop(); });
}

void FirstAnalyzeViewController::moveFirstAnimationLabelToTop()
{
    // Moved in fractional points, so both end at their half points.
    const qreal top = w375(27.5);
    QRectF lineFrame = m_label1->frame();
    lineFrame.moveTop(top);
    auto *tick = static_cast<ExactImageView *>(m_finishImageView);
    QRectF tickFrame = tick->frame();
    tickFrame.moveTop(lineFrame.center().y() - tickFrame.height() / 2);
    ViewAlpha::fade(m_finishImageView, 0, kMoveMs);
    ViewAlpha::fade(m_titleLabel, 0, kMoveMs);
    ViewAlpha::fade(m_firstView, 0, kMoveMs);
    QPointer<ExactImageView> movingTick(tick);
    const QRectF tickFrom = tick->frame();
    Animations::animateValue(tick, 0, 1, kMoveMs, [movingTick, tickFrom, tickFrame](qreal t) {
        if (movingTick)
            movingTick->setFrame(tickFrom.translated(0, (tickFrame.top() - tickFrom.top()) * t));
    });
    QPointer<FirstAnalyzeViewController> self(this);
    animatePlaced(m_label1, lineFrame, kMoveMs, [self] {
        if (!self)
            return;
        self->m_label1->setTextColor(kGrey);
        self->m_label1->raise();
    });
}

void FirstAnalyzeViewController::viewDidDisappear(bool animated)
{
    // The progress overlay is the host's business here.
    ViewController::viewDidDisappear(animated);
}
