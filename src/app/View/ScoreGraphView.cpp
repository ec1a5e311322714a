#include "ScoreGraphView.h"

#include "ScoreColumnStrip.h"
#include "ScoreColumnView.h"
#include "ui/ExactPlacement.h"
#include "Form/PlacedLabel.h"
#include "RuleView.h"
#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Animations.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QString kGetBatchScore = QStringLiteral("Notification_Get_Batch_Score");
const QString kSelectScore = QStringLiteral("Notification_Select_Score");

// A part of the chart in one colour (an axis, the label column, a strip), painted by itself: neither a
// style sheet of its own, whose machinery costs more than the whole chart's columns, nor a palette,
// which a style sheet of the screen around the chart would override. Placed by ExactPlacement, it paints
// its frame as it lies (the chart's foot may fall on a half point).
class GraphFillView : public QWidget
{
public:
    GraphFillView(QWidget *parent, const QColor &color) : QWidget(parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(ExactPlacement::drawnRect(this) & QRectF(event->rect()), m_color);
    }

private:
    QColor m_color;
};

// The dashed line at the dream school's average score, over everything in the graph.
class DreamLineView : public QWidget
{
public:
    explicit DreamLineView(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setObjectName(QStringLiteral("scoreGraphDreamLine"));
    }
    qreal lineY = 0;
    qreal startX = 40;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(QColor(255, 191, 0));
        pen.setWidthF(1);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setDashPattern({3, 1});
        painter.setPen(pen);
        painter.drawLine(QPointF(startX, lineY), QPointF(Screen::width(), lineY));
    }
};

} // namespace

ScoreGraphView::ScoreGraphView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scoreGraph"));
    setAccessibleName(Strings::localized(QStringLiteral("home_score_graph")));
}

ScoreGraphView::~ScoreGraphView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void ScoreGraphView::initUI()
{
    if (m_initialised)
        return;
    m_initialised = true;
    NotificationCenter::defaultCenter().addObserver(this, kGetBatchScore, [this](const QVariant &object) { getBatchScore(object); });
    NotificationCenter::defaultCenter().addObserver(this, kSelectScore, [this](const QVariant &object) { selectScore(object); });
    configureData();
    initXYLine();
    initscrollView();
    layoutGraph();
}

void ScoreGraphView::configureData()
{
    yBarWidth = 40;
    xLineMargin = 10;
    xBarWidth = 70;
}

void ScoreGraphView::initXYLine()
{
    m_verticalAxis = new GraphFillView(this, QColor(240, 240, 240));
    m_horizontalAxis = new GraphFillView(this, QColor(240, 240, 240));
    for (QWidget *axis : {m_verticalAxis, m_horizontalAxis}) {
        axis->setAttribute(Qt::WA_TransparentForMouseEvents);
        AccessibleTraits::setDecorative(axis);
        axis->show();
    }
}

void ScoreGraphView::initscrollView()
{
    // Our own clip area, not a scroll area: the selection scrolls to offsets outside the content's
    // extent (x -70 for the first column), which a scroll area would refuse.
    m_graphView = new QWidget(this);
    m_graphView->setObjectName(QStringLiteral("scoreGraphScroll"));
    m_graphView->installEventFilter(this);
    m_contentView = new ScoreColumnStrip(m_graphView);
    m_rightStrip = new GraphFillView(this, Qt::white);
    AccessibleTraits::setDecorative(m_rightStrip);
    for (QWidget *w : {m_graphView, static_cast<QWidget *>(m_contentView), m_rightStrip})
        w->show();
}

void ScoreGraphView::setFrame(const QRectF &frame)
{
    ExactPlacement::place(this, frame);
    // The covered rectangle may be the same while the height moved by half a point.
    layoutGraph();
}

qreal ScoreGraphView::chartHeight() const
{
    return std::max<qreal>(0, ExactPlacement::frame(this).height() - kDateStripHeight);
}

qint64 ScoreGraphView::maxScore() const
{
    return NumberText::integerOf(ToolsUtil::getUserConfig().value(QStringLiteral("gaokao_max_score")));
}

QList<qint64> ScoreGraphView::lineScores() const
{
    QList<qint64> scores;
    for (const auto &line : yLabels)
        scores << line.score;
    return scores;
}

double ScoreGraphView::ratioOfScore(qint64 score) const
{
    return ScoreGraphGeometry::ratioOfScore(score, lineScores(), maxScore());
}

// ---------------------------------------------------------------- batch lines

void ScoreGraphView::clearBatchLines()
{
    for (const auto &band : std::as_const(m_bands))
        if (band)
            band->deleteLater(), band->hide();
    m_bands.clear();
    m_labels.clear();
    if (m_labelColumn) {
        m_labelColumn->hide();
        m_labelColumn->deleteLater();
        m_labelColumn = nullptr;
    }
}

void ScoreGraphView::getBatchScore(const QVariant &object)
{
    if (!m_initialised)
        return;
    // Drawn whole: the labels, the bands and the columns of an earlier answer go first.
    clearBatchLines();
    clearColumns();
    yLabels = ScoreGraphGeometry::linesFromAnswer(object.toMap());
    initYLabels();
    const int n = int(yLabels.size());
    for (int i = 0; i <= n; ++i) {
        // A band's height is the chart's share (a half point, a quarter...): it is painted where it lies.
        auto *band = new RuleView(QColor(0, 170, 240, qRound(255 * 0.1)), this);
        band->setObjectName(QStringLiteral("scoreGraphBand%1").arg(i));
        AccessibleTraits::setDecorative(band);
        band->setVisible(i % 2 == 1);
        band->lower();
        m_bands << band;
    }
    layoutGraph();
    loadCacheScoreData();
    initDreamLine();
}

void ScoreGraphView::initYLabels()
{
    m_labelColumn = new GraphFillView(this, Qt::white);
    m_labelColumn->setObjectName(QStringLiteral("scoreGraphLabels"));
    for (const auto &line : std::as_const(yLabels)) {
        // Each label fills its band, whose edges fall between whole points: painted where it lies.
        auto *label = new PlacedLabel(m_labelColumn);
        label->setFont(Fonts::systemFont(12));
        label->setTextColor(QColor(181, 181, 181));
        label->setPlainText(line.label());
        label->setAlignment(Qt::AlignCenter);
        label->show();
        m_labels << label;
    }
    m_labelColumn->show();
    m_labelColumn->raise();
}

// ---------------------------------------------------------------- columns

void ScoreGraphView::loadCacheScoreData()
{
    DBUtil &db = DBUtil::sharedInstance();
    // The read opens the store itself (one trip to the store's thread less), then it is closed.
    const QList<DBUtil::ScorePoint> rows = db.selectUserScorePoints();
    db.closeDB();
    reloadScorePoints(rows);
}

void ScoreGraphView::reloadScores(const QList<QVariantMap> &rows)
{
    reloadAll(rows);
}

void ScoreGraphView::reloadScorePoints(const QList<DBUtil::ScorePoint> &points)
{
    reloadAll(points);
}

template<class Rows>
void ScoreGraphView::reloadAll(const Rows &rows)
{
    clearColumns();
    scoreListCount = rows.size();
    if (!m_initialised || rows.isEmpty())
        return;
    // As a column per row, the last selected, with the content's width set once.
    m_contentView->appendColumns(rows);
    placeColumns();
    updateContentWidth();
    m_contentView->selectButton(m_contentView->count() - 1);
}

void ScoreGraphView::clearColumns()
{
    if (m_contentView)
        m_contentView->clearColumns();
    updateContentWidth();
}

void ScoreGraphView::strokeScoreLine(const QVariantMap &row, bool selected)
{
    if (!m_initialised)
        return;
    const int index = m_contentView->count();
    ScoreColumnView *column = m_contentView->appendColumn(row);
    placeColumn(column, index);
    m_contentView->update(column->geometry());
    updateContentWidth();
    if (selected)
        m_contentView->selectButton(index);
}

void ScoreGraphView::placeColumn(ScoreColumnView *column, int index)
{
    placeColumn(column, index, lineScores(), maxScore());
}

void ScoreGraphView::placeColumns()
{
    // The lines and the full mark once for every column (the full mark is a setting read from the store).
    const QList<qint64> lines = lineScores();
    const qint64 max = maxScore();
    for (int i = 0; i < m_contentView->count(); ++i)
        placeColumn(m_contentView->column(i), i, lines, max);
    m_contentView->columnsMoved();
}

void ScoreGraphView::placeColumn(ScoreColumnView *column, int index, const QList<qint64> &lines, qint64 max)
{
    const qreal h = chartHeight();
    const double ratio = ScoreGraphGeometry::ratioOfScore(column->scoreValue(), lines, max);
    const qreal columnHeight = h * ratio + kColumnBoxHeight;
    const qreal left = xLineMargin + index * (xBarWidth + xLineMargin);
    column->setFrame(QRectF(left, h - columnHeight, xBarWidth, columnHeight + ScoreColumnView::kDateHeight));
}

QList<ScoreColumnView *> ScoreGraphView::columns() const
{
    QList<ScoreColumnView *> out;
    if (m_contentView)
        for (int i = 0; i < m_contentView->count(); ++i)
            out << m_contentView->column(i);
    return out;
}

QList<QWidget *> ScoreGraphView::bands() const
{
    QList<QWidget *> out;
    for (const auto &band : m_bands)
        if (band)
            out << band;
    return out;
}

QList<QLabel *> ScoreGraphView::labels() const
{
    QList<QLabel *> out;
    for (const auto &label : m_labels)
        if (label)
            out << label;
    return out;
}

void ScoreGraphView::updateContentWidth()
{
    if (!m_graphView)
        return;
    const int count = m_contentView->count();
    // Up to three columns the content is as wide as the area; from the fourth it ends at the last column.
    const qreal width = count >= 4 ? count * (xBarWidth + xLineMargin) : m_graphView->width();
    m_contentView->setGeometry(QRectF(-m_offset.x(), -m_offset.y(), width, m_graphView->height()).toRect());
}

// ---------------------------------------------------------------- selection and scrolling

void ScoreGraphView::selectScore(const QVariant &object)
{
    m_contentView->deselectAll();
    const QVariantList items = object.toList();
    const qint64 index = items.size() > 3 ? items.at(3).toLongLong() : 0;
    const qreal x = scoreListCount < 2 ? -xBarWidth : (index - 1) * xBarWidth;
    scrollTo(x, true);
}

void ScoreGraphView::setContentOffset(const QPointF &offset)
{
    if (auto *running = Animations::running(this, QStringLiteral("scroll")))
        running->stop();
    m_offset = offset;
    updateContentWidth();
}

void ScoreGraphView::scrollTo(qreal x, bool animated)
{
    const QPointF from = m_offset;
    const QPointF to(x, 0);
    if (!animated || !Animations::enabled()) {
        setContentOffset(to);
        return;
    }
    Animations::run(this, QStringLiteral("scroll"), kScrollMs,
                    [this, from, to](qreal t) {
                        m_offset = from + (to - from) * t;
                        updateContentWidth();
                    },
                    [this, to] {
                        m_offset = to;
                        updateContentWidth();
                    });
}

bool ScoreGraphView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_graphView && event->type() == QEvent::Wheel) {
        // A drag by wheel or touchpad stays within the content.
        auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() / 8 : wheel->pixelDelta();
        const int step = delta.x() != 0 ? delta.x() : delta.y();
        const qreal widest = std::max<qreal>(0, m_contentView->width() - m_graphView->width());
        setContentOffset(QPointF(std::clamp<qreal>(m_offset.x() - step, 0, widest), 0));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- dream line

void ScoreGraphView::initDreamLine()
{
    const QVariant stored = ToolsUtil::getUserConfig().value(QStringLiteral("user_dream_sch_avg_score"));
    if (!ToolsUtil::checkIsNull(stored))
        strokeDreamLine(NumberText::integerOf(stored));
}

void ScoreGraphView::strokeDreamLine(qint64 score)
{
    if (!m_initialised)
        return;
    m_dreamScore = score;
    if (!m_dreamLine)
        m_dreamLine = new DreamLineView(this);
    m_dreamLine->setAccessibleName(Strings::localizedFormat(QStringLiteral("home_dream_line"), {score}));
    m_dreamLine->show();
    layoutDreamLine();
}

std::optional<qreal> ScoreGraphView::dreamLineY() const
{
    if (!m_dreamScore || !m_dreamLine)
        return std::nullopt;
    return static_cast<DreamLineView *>(m_dreamLine)->lineY;
}

// ---------------------------------------------------------------- layout

void ScoreGraphView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutGraph();
}

void ScoreGraphView::layoutGraph()
{
    if (!m_initialised)
        return;
    const qreal w = width();
    const qreal h = chartHeight();
    ExactPlacement::place(m_verticalAxis, QRectF(yBarWidth, 0, 1, h));
    ExactPlacement::place(m_horizontalAxis, QRectF(yBarWidth, h - 2, std::max<qreal>(0, w - 1 - yBarWidth), 1));
    m_graphView->setGeometry(QRectF(yBarWidth, 0, std::max<qreal>(0, w - kRightStripWidth - yBarWidth), height()).toRect());
    ExactPlacement::place(m_rightStrip, QRectF(w - kRightStripWidth, 0, kRightStripWidth, h + kDateStripHeight));
    m_rightStrip->raise();

    const int n = int(yLabels.size());
    const qreal bandHeight = h / (n + 1);
    for (int i = 0; i < m_bands.size(); ++i)
        if (m_bands.at(i))
            m_bands.at(i)->setFrame(QRectF(0, i * bandHeight, std::max<qreal>(0, w - kRightStripWidth), bandHeight));
    if (m_labelColumn) {
        ExactPlacement::place(m_labelColumn, QRectF(0, 0, yBarWidth, h + 15));
        m_labelColumn->raise();
        for (int j = 0; j < m_labels.size(); ++j)
            if (m_labels.at(j))
                m_labels.at(j)->setFrame(QRectF(0, h - (j + 1) * bandHeight, yBarWidth, bandHeight));
    }
    placeColumns();
    updateContentWidth();
    layoutDreamLine();
}

void ScoreGraphView::layoutDreamLine()
{
    if (m_dreamLine && m_dreamScore) {
        const qreal h = chartHeight();
        auto *line = static_cast<DreamLineView *>(m_dreamLine);
        line->setGeometry(rect());
        line->startX = yBarWidth;
        line->lineY = h * (1.0 - ratioOfScore(*m_dreamScore));
        line->raise();
        line->update();
    }
}
