#include "SchoolEnrollCellNode.h"

#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/BarChartView.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QAccessibleActionInterface>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace {

const QColor kValueColor(93, 95, 95);
const QColor kCaptionColor(158, 158, 174);
const QColor kRuleColor(220, 220, 220);
constexpr int kUnitSize = 13;

// Items in the order screen readers met the panel's parts: the badge, the two figures, the
// captions, the predicted note, the chart's title.
enum Item { Badge, Score, Ratio, FirstCaption };

QString yearText(qint64 year)
{
    return year < 1 ? QStringLiteral("-") : QString::number(year);
}

} // namespace

SchoolEnrollCellNode::SchoolEnrollCellNode() : CellNode(nullptr)
{
    setPreferredHeight(450);
}

SchoolEnrollCellNode *SchoolEnrollCellNode::initWithParamDict(const QVariantMap &paramDict)
{
    auto *node = new SchoolEnrollCellNode;
    node->paramDict = paramDict;
    node->build();
    return node;
}

QSizeF SchoolEnrollCellNode::calculateSizeThatFits(qreal width) const
{
    return QSizeF(width, 450);
}

QColor SchoolEnrollCellNode::tierColor(const QString &tierText)
{
    if (tierText == Strings::localized(QStringLiteral("chong")))
        return QColor(255, 0, 0);
    if (tierText == Strings::localized(QStringLiteral("wen")))
        return QColor(0, 175, 240);
    if (tierText == Strings::localized(QStringLiteral("bao")))
        return QColor(73, 186, 110);
    return QColor(184, 184, 203); // "nan" and no data
}

QString SchoolEnrollCellNode::touchRatioText(double ratio)
{
    if (ratio < 0)
        return Strings::localized(QStringLiteral("no_data"));
    return QString::asprintf("%.0f%%", ToolsUtil::getFormatPercentValue(ratio));
}

void SchoolEnrollCellNode::build()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    const QVariantMap app = ToolsUtil::getAppConfig();
    const double p = float(NumberText::doubleOf(paramDict.value(QStringLiteral("safeRatio"))));
    const qint64 toudangScore = NumberText::integerOf(paramDict.value(QStringLiteral("toudang_score")));
    const qint64 toudangYear = NumberText::integerOf(paramDict.value(QStringLiteral("toudang_year")));
    const bool isPredict = paramDict.value(QStringLiteral("is_predict")).toBool();
    const QString light = QStringLiteral("STHeitiSC-Light");
    const QString medium = QStringLiteral("STHeitiSC-Medium");

    m_tier = ToolsUtil::getEnrollType(p).value_or(Strings::localized(QStringLiteral("no_data")));
    m_tierColor = tierColor(m_tier);
    m_badgeFont = Fonts::fontWithName(light, 28);

    // The figures are large and their units small, on one line.
    const QFont unitFont = Fonts::fontWithName(light, kUnitSize);
    m_score.text = AttributedString((toudangScore < 1 ? QStringLiteral("-") : QString::number(toudangScore)) + QStringLiteral("分"),
                                    Fonts::fontWithName(medium, 32), kValueColor);
    m_score.text.setFont(unitFont, m_score.text.length() - 1, 1);
    m_ratio.text = AttributedString(touchRatioText(p), Fonts::fontWithName(medium, p < 0 ? kUnitSize : 32), kValueColor);
    for (int i = 0; i < m_ratio.text.length(); ++i)
        if (m_ratio.text.string().at(i) == u'%')
            m_ratio.text.setFont(unitFont, i, 1);

    const QFont captionFont = Fonts::fontWithName(light, 12);
    m_scoreTitle.text = AttributedString(
        yearText(toudangYear) + Strings::localized(isPredict ? QStringLiteral("enroll_predict_toudang_score") : QStringLiteral("enroll_toudang_score")),
        captionFont, kCaptionColor);
    m_ratioTitle.text = AttributedString(Strings::localized(QStringLiteral("touch_ratio")), captionFont, kCaptionColor);
    if (isPredict)
        m_predictTitle.text = AttributedString(Strings::localizedFormat(QStringLiteral("school_enroll_predict_title"), {yearText(toudangYear)}),
                                               Fonts::fontWithName(light, 11.5), QColor(202, 200, 212));

    // The province and track in brackets are smaller and lighter than the title before them.
    const QString track = user.value(QStringLiteral("user_wenli")).toString() == QStringLiteral("wen") ? QStringLiteral("文科") : QStringLiteral("理科");
    m_chartTitle.text = AttributedString(QStringLiteral("%1（%2-%3）").arg(Strings::localized(QStringLiteral("school_past_vip_bk_touch_score")),
                                                                         app.value(QStringLiteral("current_location")).toString(), track),
                                         Fonts::fontWithName(light, 14), kCaptionColor);
    const QString &title = m_chartTitle.text.string();
    const qsizetype open = title.indexOf(u'（');
    const qsizetype close = open < 0 ? -1 : title.indexOf(u'）', open);
    if (close >= 0) {
        m_chartTitle.text.setFont(captionFont, int(open), int(close - open + 1));
        m_chartTitle.text.setColor(QColor(181, 181, 181), int(open), int(close - open + 1));
    }

    scoreChart = new BarChartView(this);
    scoreChart->setObjectName(QStringLiteral("scoreChart"));
    scoreChart->setChartMargins(30, 10, 5, 10);
    QList<BarChartView::Bar> bars;
    for (const QVariant &item : paramDict.value(QStringLiteral("scoreList")).toList()) {
        const QVariantMap m = item.toMap();
        bars.append({QString::number(NumberText::integerOf(m.value(QStringLiteral("year")))),
                     double(NumberText::integerOf(m.value(QStringLiteral("avg_score")))), QColor(0, 175, 240)});
    }
    // Without a stored score the student's bar stands at 0.
    bars.append({Strings::localized(QStringLiteral("school_my_score")),
                 NumberText::doubleOf(user.value(QStringLiteral("user_last_score"))), QColor(245, 166, 35)});
    scoreChart->setBars(bars);
    const double top = NumberText::doubleOf(user.value(QStringLiteral("gaokao_max_score")));
    scoreChart->setYMax(top > 0 ? top : 750);
    scoreChart->strokeChart();
    paintedItemsChanged(this);
}

void SchoolEnrollCellNode::updateChart()
{
    if (scoreChart)
        scoreChart->strokeChart();
}

void SchoolEnrollCellNode::layout()
{
    const qreal w = width();
    m_badgeRect = QRectF((w - 145) / 2, 0, 145, 60);
    // The upper rule runs through the badge's middle (the badge hides that part), the vertical one
    // parts the two columns under it, the lower one closes them.
    const QRectF upper(25, m_badgeRect.center().y() - 0.25, w - 50, 0.5);
    const QRectF vertical(w / 2 - 0.25, m_badgeRect.bottom(), 0.5, 88.5);
    const QRectF lower(upper.x(), upper.bottom() + 118.5, w - 50, 0.5);
    m_rules = {upper, vertical, lower};

    // Each label is as high as its text.
    const qreal valueY = m_badgeRect.bottom() + 9.5;
    const qreal valueH = m_score.text.sizeForWidth(0).height();
    const qreal captionH = m_scoreTitle.text.sizeForWidth(0).height();
    m_score.rect = QRectF(0, valueY, w / 2, valueH);
    m_ratio.rect = QRectF(w / 2, valueY, w / 2, valueH);
    m_scoreTitle.rect = QRectF(0, m_score.rect.bottom(), w / 2, captionH);
    m_ratioTitle.rect = QRectF(w / 2, m_scoreTitle.rect.y(), w / 2, captionH);
    m_predictTitle.rect = QRectF(0, lower.bottom(), w, 20);
    // The chart keeps x 0: 20 further left would push its score axis off the screen's edge.
    const QRect chart(0, 450 - 200 - 20, width(), 200);
    m_chartTitle.rect = QRectF(20, chart.top() - 35, w, 15);
    scoreChart->setGeometry(chart);
    update();
}

QList<const SchoolEnrollCellNode::Text *> SchoolEnrollCellNode::captions() const
{
    QList<const Text *> shown{&m_scoreTitle, &m_ratioTitle};
    if (!m_predictTitle.text.string().isEmpty())
        shown << &m_predictTitle;
    shown << &m_chartTitle;
    return shown;
}

void SchoolEnrollCellNode::paintHairline(QPainter &painter, const QRectF &rule)
{
    // One device pixel along the rule's middle, whatever the pixel ratio: the pixel row (or column)
    // holding the middle, filled whole, which costs a fraction of stroking a line.
    // The engine's device is where the pixels go (the widget's own device while it is rendered elsewhere).
    const QPaintDevice *target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
    const qreal ratio = target ? target->devicePixelRatioF() : 1.0;
    const qreal pixel = 1.0 / ratio;
    const QPointF c = rule.center();
    if (rule.width() >= rule.height())
        painter.fillRect(QRectF(rule.left(), std::floor(c.y() * ratio) * pixel, rule.width(), pixel), kRuleColor);
    else
        painter.fillRect(QRectF(std::floor(c.x() * ratio) * pixel, rule.top(), pixel, rule.height()), kRuleColor);
}

void SchoolEnrollCellNode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const QRectF &rule : std::as_const(m_rules))
        paintHairline(painter, rule);
    // The badge lies over the upper rule: its picture, with the tier as its title in the tier's colour.
    painter.drawPixmap(m_badgeRect, Images::named(QStringLiteral("school_conclusion")), QRectF());
    painter.setFont(m_badgeFont);
    painter.setPen(m_tierColor);
    m_tierLine.draw(painter, m_badgeRect, Qt::AlignCenter, m_tier);
    for (const Text *t : {&m_score, &m_ratio})
        t->text.draw(&painter, t->rect, Qt::AlignCenter);
    for (const Text *t : captions())
        t->text.draw(&painter, t->rect, Qt::AlignCenter);
}

int SchoolEnrollCellNode::paintedItemCount() const
{
    return FirstCaption + int(captions().size());
}

const SchoolEnrollCellNode::Text *SchoolEnrollCellNode::shownText(int index) const
{
    switch (index) {
    case Badge: return nullptr;
    case Score: return &m_score;
    case Ratio: return &m_ratio;
    default: return captions().value(index - FirstCaption);
    }
}

QRect SchoolEnrollCellNode::paintedItemRect(int index) const
{
    if (index == Badge)
        return m_badgeRect.toAlignedRect();
    const Text *t = shownText(index);
    return t ? t->rect.toAlignedRect() : QRect();
}

QString SchoolEnrollCellNode::paintedItemName(int index) const
{
    if (index == Badge)
        return m_tier;
    const Text *t = shownText(index);
    return t ? t->text.string() : QString();
}

QAccessible::Role SchoolEnrollCellNode::paintedItemRole(int index) const
{
    // The badge was a button that does nothing when pressed; the rest are texts.
    return index == Badge ? QAccessible::PushButton : QAccessible::StaticText;
}

QStringList SchoolEnrollCellNode::paintedItemActions(int index) const
{
    return index == Badge ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList();
}
