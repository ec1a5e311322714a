#include "SchoolEnrollCellNode.h"

#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/BarChartView.h"
#include "ui/Fonts.h"
#include "ui/PaintCache.h"

#include <QAccessibleActionInterface>
#include <QPainter>
#include <QTextCharFormat>
#include <QTextLayout>

#include <algorithm>

namespace {

const QColor kValueColor(93, 95, 95);
const QColor kCaptionColor(158, 158, 174);
const QColor kRuleColor(220, 220, 220);
constexpr int kUnitSize = 13;
constexpr qreal kBadgeRadius = 30;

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

    m_tier = ToolsUtil::getEnrollType(p).value_or(Strings::localized(QStringLiteral("no_data")));
    m_tierColor = tierColor(m_tier);
    m_badgeFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 28);
    m_figureFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 32);

    m_score.figure = toudangScore < 1 ? QStringLiteral("-") : QString::number(toudangScore);
    m_score.unit = QStringLiteral("分");
    m_score.figureSize = 32;
    m_score.name = m_score.figure + m_score.unit;

    const QString ratioText = touchRatioText(p);
    if (p < 0) {
        m_ratio.figure = ratioText;
        m_ratio.figureSize = kUnitSize;
    } else {
        m_ratio.figure = ratioText.chopped(1);
        m_ratio.unit = QStringLiteral("%");
        m_ratio.figureSize = 32;
    }
    m_ratio.name = ratioText;

    const QFont captionFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
    m_scoreTitle = {QRect(), captionFont, kCaptionColor, Qt::AlignCenter,
                    yearText(toudangYear)
                        + Strings::localized(isPredict ? QStringLiteral("enroll_predict_toudang_score") : QStringLiteral("enroll_toudang_score"))};
    m_ratioTitle = {QRect(), captionFont, kCaptionColor, Qt::AlignCenter, Strings::localized(QStringLiteral("touch_ratio"))};
    if (isPredict)
        m_predictTitle = {QRect(), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 11.5), QColor(202, 200, 212), Qt::AlignCenter,
                          Strings::localizedFormat(QStringLiteral("school_enroll_predict_title"), {yearText(toudangYear)})};

    const QString track = user.value(QStringLiteral("user_wenli")).toString() == QStringLiteral("wen") ? QStringLiteral("文科") : QStringLiteral("理科");
    m_chartTitle = {QRect(), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14), kCaptionColor, Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("%1（%2-%3）").arg(Strings::localized(QStringLiteral("school_past_vip_bk_touch_score")),
                                                   app.value(QStringLiteral("current_location")).toString(), track)};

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
    const int w = width();
    m_badgeRect = QRect((w - 145) / 2, 0, 145, 60);
    m_rules = {QRect(25, 30, w - 50, 1), QRect(w / 2, 60, 1, 88), QRect(25, 30 + 119, w - 50, 1)};
    const int valueY = 60 + 10;
    const int valueH = 40;
    m_score.rect = QRect(0, valueY, w / 2, valueH);
    m_ratio.rect = QRect(w / 2, valueY, w / 2, valueH);
    m_scoreTitle.rect = QRect(0, valueY + valueH, w / 2, 16);
    m_ratioTitle.rect = QRect(w / 2, valueY + valueH, w / 2, 16);
    m_predictTitle.rect = QRect(0, 30 + 119 + 6, w, 16);
    const int chartTop = 450 - 200 - 20;
    m_chartTitle.rect = QRect(20, chartTop - 35, w, 15);
    scoreChart->setGeometry(0, chartTop, w, 200);
    update();
}

QList<const SchoolEnrollCellNode::Text *> SchoolEnrollCellNode::captions() const
{
    QList<const Text *> shown{&m_scoreTitle, &m_ratioTitle};
    if (!m_predictTitle.name.isEmpty())
        shown << &m_predictTitle;
    shown << &m_chartTitle;
    return shown;
}

void SchoolEnrollCellNode::paintFigure(QPainter &painter, const Figure &f, const QFont &font)
{
    // Laid out as the text engine lays out one line of two sizes: the line's ascent and height come
    // from the glyphs it uses.
    QFont big = font;
    big.setPixelSize(f.figureSize);
    QTextCharFormat unitFormat;
    QFont small = font;
    small.setPixelSize(kUnitSize);
    unitFormat.setFont(small);
    QTextLayout layout(f.figure + f.unit, big);
    if (!f.unit.isEmpty())
        layout.setFormats({QTextLayout::FormatRange{int(f.figure.size()), int(f.unit.size()), unitFormat}});
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(f.rect.width());
    layout.endLayout();
    // Centred, but a line taller than its place starts at its top, as a label's text document does.
    const QPointF origin(f.rect.x() + (f.rect.width() - line.naturalTextWidth()) / 2,
                         f.rect.y() + std::max((f.rect.height() - line.height()) / 2, 0.0));
    painter.setPen(kValueColor);
    layout.draw(&painter, origin);
}

void SchoolEnrollCellNode::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (const QRect &rule : std::as_const(m_rules))
        painter.fillRect(rule, kRuleColor);
    paintFigure(painter, m_score, m_figureFont);
    paintFigure(painter, m_ratio, m_figureFont);
    for (const Text *t : captions()) {
        painter.setFont(t->font);
        painter.setPen(t->color);
        painter.drawText(t->rect, t->flags | Qt::TextHideMnemonic, t->name);
    }
    // The badge lies over the top rule: a white pill with a light grey edge, its title in the tier's colour.
    const qreal radius = qMin<qreal>(kBadgeRadius, m_badgeRect.height() / 2.0);
    PaintCache::draw(painter, m_badgeRect, QStringLiteral("advice-badge:%1").arg(radius), [radius, size = QSizeF(m_badgeRect.size())](QPainter &pill) {
        pill.setRenderHint(QPainter::Antialiasing);
        pill.setPen(QPen(kRuleColor, 1));
        pill.setBrush(Qt::white);
        pill.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    });
    painter.setFont(m_badgeFont);
    painter.setPen(m_tierColor);
    painter.drawText(m_badgeRect, Qt::AlignCenter | Qt::TextShowMnemonic, m_tier);
}

int SchoolEnrollCellNode::paintedItemCount() const
{
    return FirstCaption + int(captions().size());
}

SchoolEnrollCellNode::Shown SchoolEnrollCellNode::shownItem(int index) const
{
    switch (index) {
    case Badge: return {m_badgeRect, m_tier};
    case Score: return {m_score.rect, m_score.name};
    case Ratio: return {m_ratio.rect, m_ratio.name};
    default: {
        const Text *caption = captions().value(index - FirstCaption);
        return caption ? Shown{caption->rect, caption->name} : Shown{};
    }
    }
}

QRect SchoolEnrollCellNode::paintedItemRect(int index) const
{
    return shownItem(index).rect;
}

QString SchoolEnrollCellNode::paintedItemName(int index) const
{
    return shownItem(index).name;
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
