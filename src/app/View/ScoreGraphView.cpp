#include "ScoreGraphView.h"

#include "ScoreColumnStrip.h"
#include "ScoreColumnView.h"
#include "ui/ExactPlacement.h"
#include "Util/DBUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QEvent>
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

const QColor kAxisGrey(240, 240, 240);
const QColor kBandTint(0, 170, 240, qRound(255 * 0.1));
const QColor kLabelGrey(181, 181, 181);
// The label column reaches 15 under the chart's foot, over the date strip's top.
constexpr qreal kLabelColumnOverhang = 15;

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
    initscrollView();
    layoutGraph();
}

void ScoreGraphView::configureData()
{
    yBarWidth = 40;
    xLineMargin = 10;
    xBarWidth = 70;
}

void ScoreGraphView::initscrollView()
{
    // Our own clip area, not a scroll area: the selection scrolls to offsets outside the content's
    // extent (x -70 for the first column), which a scroll area would refuse.
    m_graphView = new QWidget(this);
    m_graphView->setObjectName(QStringLiteral("scoreGraphScroll"));
    m_graphView->installEventFilter(this);
    m_contentView = new ScoreColumnStrip(m_graphView);
    for (QWidget *w : {m_graphView, static_cast<QWidget *>(m_contentView)})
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
    m_bands.clear();
    m_labels.clear();
    m_labelTexts.clear();
    m_hasLabelColumn = false;
    paintedItemsChanged(this);
    update();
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
    // One band more than lines; each band's height is the chart's share (a half point, a quarter...),
    // painted where it lies.
    for (int i = 0; i <= int(yLabels.size()); ++i)
        m_bands << Band{QRectF(), i % 2 == 1};
    layoutGraph();
    paintedItemsChanged(this);
    loadCacheScoreData();
    initDreamLine();
}

void ScoreGraphView::initYLabels()
{
    m_hasLabelColumn = true;
    // In the graph's font as a child label would take it, laid out once and kept.
    const QFont font = Fonts::systemFont(12).resolve(this->font());
    for (const auto &line : std::as_const(yLabels)) {
        m_labelTexts << AttributedString(line.label(), font, kLabelGrey);
        m_labels << QRectF();
    }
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

QList<ScoreGraphView::Band> ScoreGraphView::bands() const
{
    return m_bands;
}

QList<ScoreGraphView::Label> ScoreGraphView::labels() const
{
    QList<Label> out;
    for (int j = 0; j < m_labels.size(); ++j)
        out << Label{m_labelTexts.at(j).string(), m_labels.at(j)};
    return out;
}

QRect ScoreGraphView::paintedItemRect(int index) const
{
    // The whole points around the label, where a placed label widget would lie.
    return m_labels.value(index).toAlignedRect();
}

QString ScoreGraphView::paintedItemName(int index) const
{
    return index >= 0 && index < m_labelTexts.size() ? m_labelTexts.at(index).string() : QString();
}

int ScoreGraphView::paintedItemWidgetsBefore(int) const
{
    // After the columns' area, before the dream line: where the label column lay among the children.
    return m_graphView ? 1 : 0;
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

void ScoreGraphView::paintEvent(QPaintEvent *)
{
    if (!m_initialised)
        return;
    // From the bottom up, as the parts lay over one another: the tinted bands, the axes, the white
    // strip at the right (over the horizontal axis' end), the label column with its labels. The
    // columns' area (between the label column and the strip) and the dream line paint over this.
    QPainter p(this);
    const qreal w = width();
    const qreal h = chartHeight();
    for (const Band &band : std::as_const(m_bands))
        if (band.tinted)
            p.fillRect(band.frame, kBandTint);
    p.fillRect(QRectF(yBarWidth, 0, 1, h), kAxisGrey);
    p.fillRect(QRectF(yBarWidth, h - 2, std::max<qreal>(0, w - 1 - yBarWidth), 1), kAxisGrey);
    p.fillRect(QRectF(w - kRightStripWidth, 0, kRightStripWidth, h + kDateStripHeight), Qt::white);
    if (!m_hasLabelColumn)
        return;
    p.fillRect(QRectF(0, 0, yBarWidth, h + kLabelColumnOverhang), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    for (int j = 0; j < m_labels.size(); ++j)
        m_labelTexts.at(j).draw(&p, m_labels.at(j), Qt::AlignCenter, 1);
}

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
    m_graphView->setGeometry(QRectF(yBarWidth, 0, std::max<qreal>(0, w - kRightStripWidth - yBarWidth), height()).toRect());

    const int n = int(yLabels.size());
    const qreal bandHeight = h / (n + 1);
    for (int i = 0; i < m_bands.size(); ++i)
        m_bands[i].frame = QRectF(0, i * bandHeight, std::max<qreal>(0, w - kRightStripWidth), bandHeight);
    for (int j = 0; j < m_labels.size(); ++j)
        m_labels[j] = QRectF(0, h - (j + 1) * bandHeight, yBarWidth, bandHeight);
    update();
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
