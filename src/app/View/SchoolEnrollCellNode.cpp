#include "SchoolEnrollCellNode.h"

#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/BarChartView.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"
#include "ui/ViewBackground.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextLayout>

#include <algorithm>

namespace {

const QColor kValueColor(93, 95, 95);
const QColor kCaptionColor(158, 158, 174);

QLabel *centredLabel(QWidget *parent, const QFont &font, const QColor &color)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    PlainLabel::setColor(label, color);
    return label;
}

QWidget *rule(QWidget *parent)
{
    auto *w = new QWidget(parent);
    // A palette, not a style sheet: a sheet costs a style of its own for each rule.
    ViewBackground::fill(w, QColor(220, 220, 220));
    return w;
}

// A big figure followed by its small unit on one baseline, centred in the label, in the label's
// face and colour. Drawn here: as rich text each label would lay out a text document of its own.
class EnrollFigureLabel : public QLabel
{
public:
    explicit EnrollFigureLabel(QWidget *parent) : QLabel(parent) {}

    void setFigure(const QString &figure, const QString &unit, int figureSize)
    {
        m_figure = figure;
        m_unit = unit;
        m_figureSize = figureSize;
        setText(figure + unit);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Laid out as the text engine lays out one line of two sizes: the line's ascent and height
        // come from the glyphs it uses.
        QFont big = font();
        big.setPixelSize(m_figureSize);
        QTextCharFormat unitFormat;
        QFont small = font();
        small.setPixelSize(kUnitSize);
        unitFormat.setFont(small);
        QTextLayout layout(m_figure + m_unit, big);
        if (!m_unit.isEmpty())
            layout.setFormats({QTextLayout::FormatRange{int(m_figure.size()), int(m_unit.size()), unitFormat}});
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(width());
        layout.endLayout();
        // Centred, but a line taller than the label starts at its top, as a label's text document does.
        const QPointF origin((width() - line.naturalTextWidth()) / 2, std::max((height() - line.height()) / 2, 0.0));
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        layout.draw(&painter, origin);
    }

private:
    static constexpr int kUnitSize = 13;
    QString m_figure;
    QString m_unit;
    int m_figureSize = kUnitSize;
};

// The chance tier's badge: its title in the tier's colour on a white pill with a light grey edge.
// Painted here: a style sheet would be parsed for every panel a school page builds.
class TierBadge : public QPushButton
{
public:
    TierBadge(const QString &title, const QColor &color, QWidget *parent) : QPushButton(title, parent), m_color(color) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = qMin<qreal>(kRadius, height() / 2.0);
        painter.setPen(QPen(QColor(220, 220, 220), 1));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(font());
        painter.setPen(m_color);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    }

private:
    static constexpr qreal kRadius = 30;
    QColor m_color;
};

EnrollFigureLabel *figureLabel(QWidget *parent)
{
    auto *label = new EnrollFigureLabel(parent);
    label->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 32));
    PlainLabel::setColor(label, kValueColor);
    return label;
}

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

    horSplitView = rule(this);
    verSplitView = rule(this);
    splitView = rule(this);

    const QString tier = ToolsUtil::getEnrollType(p).value_or(Strings::localized(QStringLiteral("no_data")));
    enrollLevelView = new TierBadge(tier, tierColor(tier), this);
    enrollLevelView->setObjectName(QStringLiteral("enrollLevelView"));
    enrollLevelView->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 28));
    enrollLevelView->setFlat(true);
    enrollLevelView->setFocusPolicy(Qt::NoFocus); // shows, does nothing when pressed

    EnrollFigureLabel *score = figureLabel(this);
    score->setFigure(toudangScore < 1 ? QStringLiteral("-") : QString::number(toudangScore), QStringLiteral("分"), 32);
    score->setAccessibleName(score->text());
    scoreLabel = score;

    EnrollFigureLabel *ratio = figureLabel(this);
    const QString ratioText = touchRatioText(p);
    if (p < 0)
        ratio->setFigure(ratioText, QString(), 13);
    else
        ratio->setFigure(ratioText.chopped(1), QStringLiteral("%"), 32);
    ratio->setAccessibleName(ratioText);
    touchRatioLabel = ratio;

    const QFont captionFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
    scoreTitleLabel = centredLabel(this, captionFont, kCaptionColor);
    scoreTitleLabel->setText(yearText(toudangYear)
                             + Strings::localized(isPredict ? QStringLiteral("enroll_predict_toudang_score")
                                                            : QStringLiteral("enroll_toudang_score")));
    touchRatioTitleLabel = centredLabel(this, captionFont, kCaptionColor);
    touchRatioTitleLabel->setText(Strings::localized(QStringLiteral("touch_ratio")));

    if (isPredict) {
        predictTitleLabel = centredLabel(this, Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 11.5), QColor(202, 200, 212));
        predictTitleLabel->setText(Strings::localizedFormat(QStringLiteral("school_enroll_predict_title"), {yearText(toudangYear)}));
    }

    const QString track = user.value(QStringLiteral("user_wenli")).toString() == QStringLiteral("wen") ? QStringLiteral("文科") : QStringLiteral("理科");
    chartTitleLabel = new QLabel(this);
    chartTitleLabel->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14));
    PlainLabel::setColor(chartTitleLabel, kCaptionColor);
    chartTitleLabel->setTextFormat(Qt::PlainText);
    chartTitleLabel->setText(QStringLiteral("%1（%2-%3）").arg(Strings::localized(QStringLiteral("school_past_vip_bk_touch_score")),
                                                           app.value(QStringLiteral("current_location")).toString(), track));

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
}

void SchoolEnrollCellNode::updateChart()
{
    if (scoreChart)
        scoreChart->strokeChart();
}

void SchoolEnrollCellNode::layout()
{
    const int w = width();
    enrollLevelView->setGeometry((w - 145) / 2, 0, 145, 60);
    horSplitView->setGeometry(25, 30, w - 50, 1);
    const int valueY = 60 + 10;
    const int valueH = 40;
    scoreLabel->setGeometry(0, valueY, w / 2, valueH);
    touchRatioLabel->setGeometry(w / 2, valueY, w / 2, valueH);
    scoreTitleLabel->setGeometry(0, valueY + valueH, w / 2, 16);
    touchRatioTitleLabel->setGeometry(w / 2, valueY + valueH, w / 2, 16);
    verSplitView->setGeometry(w / 2, 60, 1, 88);
    splitView->setGeometry(25, 30 + 119, w - 50, 1);
    if (predictTitleLabel)
        predictTitleLabel->setGeometry(0, 30 + 119 + 6, w, 16);
    const int chartTop = 450 - 200 - 20;
    chartTitleLabel->setGeometry(20, chartTop - 35, w, 15);
    scoreChart->setGeometry(0, chartTop, w, 200);
    enrollLevelView->raise();
}
