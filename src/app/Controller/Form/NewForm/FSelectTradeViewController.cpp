#include "FSelectTradeViewController.h"

#include "FSelectTradeViewControllerlDelegate.h"
#include "Network/FormNetworkUtil.h"
#include "NewFormStyle.h"
#include "View/Form/PlacedLabel.h"
#include "TradeRowsView.h"
#include "Util/ToolsUtil.h"
#include "View/RuleView.h"
#include "foundation/ModelReader.h"
#include "foundation/StepClock.h"
#include "foundation/Strings.h"
#include "ui/AccessibleScrollArea.h"
#include "ui/Animations.h"
#include "ui/AttributedLabel.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PagedList.h"
#include "ui/ScrollView.h"
#include "ui/ViewAlpha.h"

#include <QFontMetrics>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

using namespace NewFormStyle;

namespace {
constexpr int kMoveMs = 300;
const QChar kDot(0x00B7);

} // namespace

FSelectTradeViewController::FSelectTradeViewController(QObject *parent)
    : BaseViewController(parent)
    , m_jobs(new PagedList(0, this))
{
    setUpJobs();
}

void FSelectTradeViewController::setDelegate(FSelectTradeViewControllerlDelegate *delegate)
{
    m_delegate = delegate;
}

QString FSelectTradeViewController::jobCateOf(const QString &trade)
{
    return QString(trade).replace(kDot, QLatin1Char('|'));
}

QString FSelectTradeViewController::salaryText(const QJsonValue &salary5)
{
    if (salary5.isUndefined() || salary5.isNull())
        return QStringLiteral("-");
    QString text;
    if (salary5.isDouble()) {
        const double v = salary5.toDouble();
        text = v == qint64(v) ? QString::number(qint64(v)) : QString::number(v);
    } else {
        text = ModelReader::toText(salary5).value_or(QString());
    }
    return text.isEmpty() || text == QStringLiteral("0") ? QStringLiteral("-") : text;
}

void FSelectTradeViewController::configureData()
{
    const QString d(kDot);
    tradeTitle = {QStringLiteral("IT") + d + QStringLiteral("互联网") + d + QStringLiteral("通信"),
                  QStringLiteral("财务") + d + QStringLiteral("人力资源") + d + QStringLiteral("行政"),
                  QStringLiteral("采购") + d + QStringLiteral("贸易") + d + QStringLiteral("交通") + d
                      + QStringLiteral("物流"),
                  QStringLiteral("传媒") + d + QStringLiteral("印刷") + d + QStringLiteral("艺术") + d
                      + QStringLiteral("设计"),
                  QStringLiteral("房产") + d + QStringLiteral("建筑") + d + QStringLiteral("物业管理"),
                  QStringLiteral("服务业"),
                  QStringLiteral("金融"),
                  QStringLiteral("能源") + d + QStringLiteral("环保") + d + QStringLiteral("农业") + d
                      + QStringLiteral("科研"),
                  QStringLiteral("生产") + d + QStringLiteral("制造"),
                  QStringLiteral("项目") + d + QStringLiteral("质量") + d + QStringLiteral("高级管理"),
                  QStringLiteral("销售") + d + QStringLiteral("客服") + d + QStringLiteral("市场"),
                  QStringLiteral("咨询") + d + QStringLiteral("法律") + d + QStringLiteral("教育") + d
                      + QStringLiteral("翻译")};
}

qreal FSelectTradeViewController::exactTableTop() const
{
    return m_titleLabel->frame().bottom() + w375(22.5);
}

int FSelectTradeViewController::tableTop() const
{
    // The list starts on the whole point at or above its place; its rows keep the half point.
    return int(std::floor(exactTableTop()));
}

qreal FSelectTradeViewController::rowOffset() const
{
    return exactTableTop() - tableTop();
}

QRectF FSelectTradeViewController::splitLineFrame(int tableY) const
{
    // Half a point high, its bottom on the list's top.
    return QRectF(0, tableY + rowOffset() - 0.5, m_tableView->width(), 0.5);
}

void FSelectTradeViewController::placeTable(int tableY)
{
    QWidget *root = view();
    m_tableView->setGeometry(0, tableY, root->width(), qMax(0, root->height() - tableTop()));
    m_splitLine->setFrame(splitLineFrame(tableY));
}

void FSelectTradeViewController::initUI()
{
    QWidget *root = view();
    root->resize(stepSize());
    const int w = root->width();
    // Centred across the step: from a half point when the free width is odd.
    m_titleLabel = placedLabel(Strings::localized(QStringLiteral("nf_trade_title")), 15, kDark, root);
    placeCentred(m_titleLabel, w375(27), w);

    m_tableView = new ScrollView(root);
    m_tableView->setWidgetResizable(true);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_rowsView = new TradeRowsView;
    m_tableView->setWidget(m_rowsView);
    m_splitLine = new RuleView(QRectF(), kLine, root);
    placeTable(tableTop());
    reloadRows();
}

void FSelectTradeViewController::reloadRows()
{
    std::vector<TradeRow> rows;
    const RowFonts fonts = rowFonts();
    if (isJobTable) {
        rows.reserve(size_t(jobList.size()));
        for (const QJsonValue &job : jobList)
            rows.push_back(jobRow(job.toObject(), int(rows.size()), fonts));
    } else {
        rows.reserve(size_t(tradeTitle.size()));
        for (const QString &name : tradeTitle)
            rows.push_back(industryRow(name, int(rows.size()), fonts));
    }
    m_rowsView->setRows(std::move(rows), [this](int i) { didSelectRow(i); });
    // The list scrolls over all its rows and fills its height when they are fewer.
    const int rowsHeight = m_rowsView->rowsHeight();
    m_rowsView->setMinimumHeight(rowsHeight);
    const QSize room = m_tableView->viewport()->size();
    m_rowsView->resize(room.width(), qMax(room.height(), rowsHeight));
}

TradeRow FSelectTradeViewController::row(int index, bool highlights) const
{
    TradeRow row(highlights);
    // Rows are 59.5 points high from the list's own half-point top: each row covers the whole points
    // its band starts in, and its rule lies where the band ends.
    const qreal rowHeight = w375(59.5);
    const qreal top = rowOffset() + index * rowHeight;
    const int y = int(std::floor(top));
    row.setBand(y, int(std::floor(top + rowHeight)) - y);
    const qreal bandHeight = top + rowHeight - y;
    const QPixmap spot = Images::named(QStringLiteral("volunteer_spot"));
    row.setSpot(spot, QPointF(15, bandTextTop(index, spot.deviceIndependentSize().height())));
    // Half a point high, from 35 points to the right edge, its bottom half a point above the band's.
    row.setRule(QRectF(35, bandHeight - 1, screenWidth() - 35, 0.5), kLine);
    return row;
}

qreal FSelectTradeViewController::bandTextTop(int index, qreal height) const
{
    // Centred on the row's band, which may start half a point into the row: a half point either way
    // is kept.
    const qreal rowHeight = w375(59.5);
    const qreal top = rowOffset() + index * rowHeight;
    return (top - std::floor(top)) + (rowHeight - height) / 2;
}

FSelectTradeViewController::RowFonts FSelectTradeViewController::rowFonts()
{
    RowFonts fonts{Fonts::systemFont(15), Fonts::systemFont(w375(12)), Fonts::systemFont(w375(16)),
                   Fonts::systemFont(w375(20))};
    fonts.titleLine = QFontMetrics(fonts.name).lineSpacing();
    return fonts;
}

TradeRow FSelectTradeViewController::industryRow(const QString &name, int index, const RowFonts &fonts) const
{
    // Industry rows do not highlight when touched. The row draws the name itself, in the box a label
    // of the text would take, measured with the layout it is drawn with (one line, the label's box).
    TradeRow industry = row(index, false);
    industry.setSpoken(name);
    const AttributedString text(name, fonts.name, kDark);
    const QSizeF size = text.sizeForWidth(0, 1);
    industry.setName(text, QRectF(QPointF(35, bandTextTop(index, size.height())), size));
    return industry;
}

TradeRow FSelectTradeViewController::jobRow(const QJsonObject &job, int index, const RowFonts &fonts) const
{
    const QString name = ModelReader::toText(job.value(QStringLiteral("zhineng_id"))).value_or(QString());
    const QString value = salaryText(job.value(QStringLiteral("salary5")));
    const QString words = Strings::localized(QStringLiteral("nf_job_salary5"));
    TradeRow row = this->row(index, true);
    row.setSpoken(name, words + QStringLiteral("￥") + value);

    // The row draws the salary and the title itself, where labels of them would stand.
    AttributedString text(words, fonts.words, kPale);
    text.append(QStringLiteral("￥"), fonts.currency, kOrange);
    text.append(value, fonts.figure, kOrange);
    const QSizeF salarySize = text.sizeForWidth(0, 1);
    const qreal w = screenWidth();
    const qreal salaryLeft = w - w375(20) - salarySize.width();
    row.setValue(text, QRectF(QPointF(salaryLeft, bandTextTop(index, salarySize.height())), salarySize));

    // Up to 4 short of the salary; its lines wrap within the whole points of that width, at most two.
    // Drawn moved onto its centred place in the band.
    const QFont &font = fonts.name;
    const int titleWidth = int(qMax(0.0, salaryLeft - 4 - 35));
    const int titleHeight = qMin(TradeRow::wrappedHeight(name, font, titleWidth), 2 * fonts.titleLine);
    row.setTitle(name, font, kDark, QRectF(35, bandTextTop(index, titleHeight), titleWidth, titleHeight));
    return row;
}

void FSelectTradeViewController::didSelectRow(int row)
{
    if (!m_takesTouches || row < 0 || row >= m_rowsView->rowCount())
        return;
    m_takesTouches = false;
    if (isJobTable) {
        if (row >= jobList.size())
            return;
        const QString zhineng =
            ModelReader::toText(jobList.at(row).toObject().value(QStringLiteral("zhineng_id"))).value_or(QString());
        if (FSelectTradeViewControllerlDelegate *d = delegate())
            d->didFinishSelectTrade(selectedTrade, zhineng);
        return;
    }
    const QString name = tradeTitle.value(row);
    const TradeRow &tapped = m_rowsView->row(row);
    m_selectedTradeLabel = placedLabel(name, 15, kDark, view());
    // Over the row's words, where they lie.
    const qreal y = m_tableView->y() + tapped.top() - m_tableView->verticalScrollBar()->value() + tapped.nameFrame().top();
    m_selectedTradeLabel->setFrame(QRectF(QPointF(35, y), placedSize(m_selectedTradeLabel)));
    m_selectedTradeLabel->show();
    m_selectedTradeLabel->raise();
    selectedTrade = name;
    getJobDataOfTrade(name);
}

void FSelectTradeViewController::getJobDataOfTrade(const QString &trade)
{
    BaseRequestInfo info;
    const QVariant wenli = ToolsUtil::getUserConfig().value(QStringLiteral("user_wenli"));
    if (wenli.isValid())
        info.wenli = wenli.toString();
    info.jobCate = jobCateOf(trade);
    m_jobs->setRequest([info](qint64, int, const PagedList::Done &done) {
        FormNetworkUtil().getFormZhinengList(info, [done](const QJsonObject &answer) { done(answer); },
                                             [done] { done(std::nullopt); });
    });
    // A later trade drops the answer for an earlier one.
    m_jobs->reload();
}

void FSelectTradeViewController::setUpJobs()
{
    m_jobs->setMap([this](const QJsonObject &answer, bool) {
        const QJsonValue list = answer.value(QStringLiteral("data")).toObject().value(QStringLiteral("zhineng_list"));
        if (!list.isArray())
            return PagedList::Page::refused(QString());
        jobList = list.toArray();
        isJobTable = true;
        QPointer<FSelectTradeViewController> self(this);
        StepClock::after(0, this, [self] {
            if (self)
                self->moveSelectedTradeLabel();
        });
        return PagedList::Page::taken(int(jobList.size()));
    });
    m_jobs->didFail = [this](const PagedList::Failure &) { loadDataLose(); };
}

void FSelectTradeViewController::loadDataLose()
{
    if (isSecondLoadJobData) {
        if (FSelectTradeViewControllerlDelegate *d = delegate())
            d->loadJobDataListLose();
        return;
    }
    isSecondLoadJobData = true;
    getJobDataOfTrade(selectedTrade);
}

void FSelectTradeViewController::moveSelectedTradeLabel()
{
    if (!m_selectedTradeLabel)
        return;
    // Centred across the step, w375(18) down: from a half point when the free width is odd.
    const qreal w = view()->width();
    const QSizeF size = m_selectedTradeLabel->frame().size();
    const QRectF target(QPointF((w - size.width()) / 2, w375(18)), size);
    ViewAlpha::fade(m_titleLabel, 0, kMoveMs);
    ViewAlpha::fade(m_tableView, 0, kMoveMs);
    ViewAlpha::fade(m_splitLine, 0, kMoveMs);
    QPointer<FSelectTradeViewController> self(this);
    animatePlaced(m_selectedTradeLabel, target, kMoveMs, [self, w] {
        if (!self)
            return;
        PlacedLabel *chosen = self->m_selectedTradeLabel;
        chosen->setFont(Fonts::systemFont(14));
        chosen->setTextColor(kGrey);
        // Measured with the layout the smaller name is drawn with, not laid out again by the label's hint.
        const QSizeF smaller = placedSize(chosen);
        chosen->setFrame(QRectF(QPointF((w - smaller.width()) / 2, chosen->frame().top()), smaller));
        StepClock::after(0, self, [self] {
            if (self)
                self->showJobTable();
        });
    });
}

void FSelectTradeViewController::showJobTable()
{
    QWidget *root = view();
    const int w = root->width();
    auto *jobTitle = placedLabel(Strings::localized(QStringLiteral("nf_job_title")), 15, kDark, root);
    placeCentred(jobTitle, m_selectedTradeLabel->frame().bottom() + w375(5.5), w);
    m_jobTitleLabel = jobTitle;
    ViewAlpha::setAlpha(m_jobTitleLabel, 0);

    placeTable(root->height());
    // The jobs are made while the faded list is still hidden: they are shown with it in one pass,
    // not each on its own, and the industries leave without repainting a list no one sees.
    isJobTable = true;
    reloadRows();
    ViewAlpha::setAlpha(m_tableView, 1);
    ViewAlpha::setAlpha(m_splitLine, 1);
    // The list of jobs starts at its top: hiding the industry rows that had the keyboard focus scrolled
    // the list after the focus as it moved on.
    m_tableView->verticalScrollBar()->setValue(0);
    m_takesTouches = true;

    ViewAlpha::fade(m_jobTitleLabel, 1, kMoveMs);
    // The split line rides on the list's top as it slides up into place.
    const int from = root->height();
    const int to = tableTop();
    QPointer<FSelectTradeViewController> self(this);
    Animations::animateValue(this, from, to, kMoveMs, [self](qreal y) {
        if (self)
            self->placeTable(qRound(y));
    });
}

void FSelectTradeViewController::viewDidDisappear(bool animated)
{
    // The progress overlay is the host's business here.
    ViewController::viewDidDisappear(animated);
}
