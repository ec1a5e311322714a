/*
 * Turns an insight dictionary, the stored filter and the stored personality type into four lines
 * of text, icon and coloured runs, then paints them and describes them to screen readers.
 * initWithParamDict() builds the lines once through linesFor() and sizes the layout slots to
 * match; painting, button placement and the painted items all work from m_lines by index
 * afterwards. Text layouts are fetched when first drawn, from a store shared between cells, and
 * fetched again when the line box changes width. The one child widget is a button laid over the
 * line that links to the test.
 */
#include "SchMajInsightCellNode.h"

#include "ClearButton.h"
#include "ScaledPictures.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "foundation/NotificationCenter.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/KeptEntries.h"
#include "ui/Screen.h"

#include <QPainter>
#include <QPushButton>
#include <QTextLayout>

#include <algorithm>

const QColor SchMajInsightCellNode::kTextColor(57, 57, 74);
const QColor SchMajInsightCellNode::kGoodColor(0, 175, 240);
const QColor SchMajInsightCellNode::kBadColor(255, 89, 89);
const QColor SchMajInsightCellNode::kLinkColor(74, 144, 226);

namespace {

using Line = SchMajInsightCellNode::Line;
using Verdict = SchMajInsightCellNode::Verdict;

// The line for a title and a verdict; the first occurrence of the level word takes the good colour.
Line makeLine(const char *titleKey, const QString &verdictText, Verdict verdict, const QStringList &levelWords = {})
{
    Line line;
    line.text = Strings::localized(titleKey) + verdictText;
    line.verdict = verdict;
    switch (verdict) {
    case Verdict::Good:
        line.icon = QStringLiteral("pay_right");
        // The search covers title and verdict together because a run's start counts from the
        // beginning of line.text. An empty word is passed over: indexOf() would find it at 0 and
        // end the loop with a run of no length.
        for (const QString &word : levelWords) {
            const int at = word.isEmpty() ? -1 : int(line.text.indexOf(word));
            if (at >= 0) {
                line.runs << SchMajInsightCellNode::Run{at, int(word.size()), SchMajInsightCellNode::kGoodColor, false};
                break;
            }
        }
        break;
    case Verdict::Bad:
        line.icon = QStringLiteral("pay_wrong");
        line.runs << SchMajInsightCellNode::Run{0, int(line.text.size()), SchMajInsightCellNode::kBadColor, false};
        break;
    // Shares the good icon but colours nothing, so the line stays grey throughout.
    case Verdict::Any:
        line.icon = QStringLiteral("pay_right");
        break;
    case Verdict::None:
        line.icon = QStringLiteral("pay_ask");
        break;
    }
    return line;
}

Line admissionLine(const QVariantMap &d)
{
    const QString level = d.value(QStringLiteral("difficult_level")).toString();
    const double ratio = NumberText::doubleOf(d.value(QStringLiteral("safe_ratio")));
    // The chance as every other screen shows it (99 at most), or no chance at all below 0.
    const QString chance =
        ratio < 0 ? Strings::localized("no_touch_ratio")
                  : Strings::localized("schmaj_insight_enroll_touch_ratio") +
                        Strings::format(QStringLiteral("%.0f%%"), {ToolsUtil::getFormatPercentValue(ratio)});
    // A tier word makes the line good even when the ratio is negative; the chance then reads as
    // the no_touch_ratio text. "impossible" is bad only with a ratio of 0 or more, and below 0 it
    // falls through to the undecided line at the end, as an unknown level does.
    const bool tier = level == QLatin1String("chong") || level == QLatin1String("wen") || level == QLatin1String("bao");
    if (level == QLatin1String("impossible") && ratio >= 0)
        return makeLine("schmaj_insight_enroll", Strings::localized("impossible") + chance, Verdict::Bad);
    if (tier)
        return makeLine("schmaj_insight_enroll", Strings::localized(level) + chance, Verdict::Good, {Strings::localized(level)});
    return makeLine("schmaj_insight_enroll",
                    ratio < 0 ? Strings::localized("no_touch_ratio") : Strings::localized("schmaj_insight_enroll_text"),
                    Verdict::None);
}

Line prospectLine(const QVariantMap &d)
{
    const QString level = d.value(QStringLiteral("prospect_level")).toString();
    const double ratio = NumberText::doubleOf(d.value(QStringLiteral("salary_ratio")));
    const QString word = Strings::localized(level);
    // The ratio is a fraction and the text takes a percentage: 0.25 is put in as 25.
    const QString verdict = word + Strings::localizedFormat(QStringLiteral("schmaj_insight_prospect_salary"), {ratio * 100});
    // The three weak levels need a ratio above 0 to count as bad. With 0 or less they reach the
    // last return and show no_salary_data, whereas "height" and "top" are good whatever the ratio.
    if ((level == QLatin1String("general") || level == QLatin1String("low") || level == QLatin1String("very_low")) && ratio > 0)
        return makeLine("schmaj_insight_prospect", verdict, Verdict::Bad);
    if (level == QLatin1String("height") || level == QLatin1String("top"))
        return makeLine("schmaj_insight_prospect", verdict, Verdict::Good, {word});
    return makeLine("schmaj_insight_prospect",
                    ratio <= 0 ? Strings::localized("no_salary_data")
                               : Strings::localized("schmaj_insight_prospect_text"),
                    Verdict::None);
}

Line intentionLine(const QVariantMap &d, const QVariantMap &filter)
{
    // Tested before intent_match, since a filter without conditions leaves nothing to match and
    // must not show as a mismatch.
    if (SchMajInsightCellNode::calcTargetCount(filter) < 1)
        return makeLine("schmaj_insight_intention", Strings::localized("any"), Verdict::Any);
    if (d.value(QStringLiteral("intent_match")).toBool())
        return makeLine("schmaj_insight_intention", Strings::localized("match"), Verdict::Good,
                        {Strings::localized("match")});
    return makeLine("schmaj_insight_intention", Strings::localized("not_match"), Verdict::Bad);
}

Line characterLine(const QVariantMap &d, const QString &cpResult)
{
    Line line;
    if (ToolsUtil::checkIsNull(cpResult)) {
        line =
            makeLine("schmaj_insight_character", Strings::localized("schmaj_insight_character_no_test"), Verdict::None);
        // This flag, not the link's run, is what makes initWithParamDict() create the button and
        // layout() place it.
        line.isTestLink = true;
    } else if (d.value(QStringLiteral("ceping_match")).toBool()) {
        line = makeLine("schmaj_insight_character", Strings::localized("schmaj_insight_character_match"), Verdict::Good,
                        {Strings::localized("schmaj_insight_character_match")});
    } else {
        line = makeLine("schmaj_insight_character", Strings::localizedFormat(QStringLiteral("schmaj_insight_character_no_match"), {cpResult}),
                        Verdict::Bad);
    }
    const QString link = Strings::localized("schmaj_insight_test_now");
    // Looked for in whichever text was chosen above. On a mismatch line the red run already covers
    // everything, so lineFormats() drops a link run that starts inside it.
    if (const int at = int(line.text.indexOf(link)); at >= 0)
        line.runs << SchMajInsightCellNode::Run{at, int(link.size()), SchMajInsightCellNode::kLinkColor, true};
    return line;
}

// The line's text in its grey with its runs over it, as the character formats a layout draws; a run
// inside an earlier one keeps the outer one.
QList<QTextLayout::FormatRange> lineFormats(const Line &line)
{
    // Sorted by start so that one pass can cover the text from 0 to its end without overlaps. For
    // 10 characters and a run at 4 of length 2, the ranges are 0-4 grey, 4-6 in the run's colour
    // and 6-10 grey.
    QList<SchMajInsightCellNode::Run> runs = line.runs;
    std::sort(runs.begin(), runs.end(), [](const auto &a, const auto &b) { return a.start < b.start; });
    QList<QTextLayout::FormatRange> formats;
    const auto add = [&](int from, int to, const QColor &colour, bool underline) {
        // Empty stretches are dropped, such as the grey before a run that starts at 0 or after one
        // that reaches the end.
        if (to <= from)
            return;
        QTextLayout::FormatRange range;
        range.start = from;
        range.length = to - from;
        range.format.setForeground(colour);
        if (underline)
            range.format.setFontUnderline(true);
        formats << range;
    };
    const int size = int(line.text.size());
    int pos = 0;
    for (const auto &run : runs) {
        // pos is the end of what has been covered, so a run starting before it overlaps an earlier
        // one and is skipped whole. A run starting exactly at pos is kept.
        if (run.start < pos)
            continue;
        add(pos, std::min(run.start, size), SchMajInsightCellNode::kTextColor, false);
        // Cut to the text's length, so a run that is too long cannot format characters that do not
        // exist.
        const int end = std::min(run.start + run.length, size);
        add(run.start, end, run.colour, run.underline);
        pos = std::max(pos, end);
    }
    add(pos, size, SchMajInsightCellNode::kTextColor, false);
    return formats;
}

} // namespace

SchMajInsightCellNode::SchMajInsightCellNode(QWidget *parent) : CellNode(parent)
{
    setPreferredHeight(kHeight);
    setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
}

SchMajInsightCellNode::~SchMajInsightCellNode() = default;

int SchMajInsightCellNode::calcTargetCount(const QVariantMap &filter)
{
    return RecommendFilter::intentCount(filter);
}

QList<SchMajInsightCellNode::Line> SchMajInsightCellNode::linesFor(const std::optional<QVariantMap> &dict, const QVariantMap &filter,
                                                                   const QString &cpResult)
{
    // No dictionary differs from an empty one: here each line gets its neutral text and no test
    // link, while an empty dictionary still goes through the four functions below. The list's
    // order fixes the rows, the index used by iconRect() and lineRect().
    if (!dict) {
        return {
            makeLine("schmaj_insight_enroll", Strings::localized("schmaj_insight_enroll_text"), Verdict::None),
            makeLine("schmaj_insight_prospect", Strings::localized("schmaj_insight_prospect_text"), Verdict::None),
            makeLine("schmaj_insight_intention", Strings::localized("schmaj_insight_intention_text"), Verdict::None),
            makeLine("schmaj_insight_character", Strings::localized("schmaj_insight_character_text"), Verdict::None)};
    }
    return {admissionLine(*dict), prospectLine(*dict), intentionLine(*dict, filter), characterLine(*dict, cpResult)};
}

SchMajInsightCellNode *SchMajInsightCellNode::initWithParamDict(const std::optional<QVariantMap> &dict)
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    // Created without a parent, so the caller has to give it one or delete it. The constructor is
    // private, which makes this the way to get a cell with its lines filled in.
    auto *cell = new SchMajInsightCellNode;
    cell->setObjectName(QStringLiteral("schMajInsightCell"));
    cell->m_lines = linesFor(dict, user.value(QStringLiteral("recommend_filter_param_dict")).toMap(),
                             user.value(QStringLiteral("cp_result")).toString());
    // One empty slot per line. lineLayout() reads the slots with a checked at(), which throws if
    // there are fewer slots than lines.
    cell->m_layouts.resize(cell->m_lines.size());
    for (const Line &line : std::as_const(cell->m_lines)) {
        if (line.isTestLink) {
            // Over the line, which shows the link.
            cell->m_testButton = new ClearButton(cell);
            cell->m_testButton->setObjectName(QStringLiteral("insightTestLink"));
            cell->m_testButton->setAccessibleName(line.text);
            connect(cell->m_testButton, &QPushButton::clicked, cell, &SchMajInsightCellNode::gotoTest);
        }
    }
    // The button has to exist by now, because layout() places it only when m_testButton is set.
    // The painted items are announced after that, as their count and names come from m_lines and
    // their text boxes from width().
    cell->resizeAndLayout(Screen::width(), int(kHeight));
    cell->paintedItemsChanged(cell);
    return cell;
}

QRectF SchMajInsightCellNode::iconRect(int index)
{
    // Rows are 30 apart: the icons' tops lie at 20, 50, 80 and 110, and the last ends at 122 of
    // the 145 high cell.
    return QRectF(15, 20 + 30 * index, 12, 12);
}

QString SchMajInsightCellNode::iconName(const Line &line)
{
    // Read as the verdict the picture shows, not as the picture's file.
    return Strings::localized(line.icon == QLatin1String("pay_right")   ? "accessibility_verdict_good"
                              : line.icon == QLatin1String("pay_wrong") ? "accessibility_verdict_bad"
                                                                        : "accessibility_verdict_unknown");
}

QRect SchMajInsightCellNode::lineRect(int index) const
{
    // Starts 10 to the right of the icon's edge at 27 and ends 13 short of the cell's right side.
    // In a cell 320 wide it runs from 37 to 307.
    return QRect(37, 20 + 30 * index - 1, width() - 50, 17);
}

QSizeF SchMajInsightCellNode::calculateSizeThatFits(qreal width) const
{
    return QSizeF(width, kHeight);
}

void SchMajInsightCellNode::layout()
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).isTestLink && m_testButton)
            m_testButton->setGeometry(10, 20 + 30 * i - 6, width() - 20, 26);
    }
}

namespace {

// A line laid out for the cells of every page: a page opened again draws its insight lines without
// shaping them anew.
struct SharedLineLayout
{
    // The first four fields identify an entry and are compared in full by sharedLineLayout(). The
    // layout is const because several cells may draw from it at once, so it must not change after
    // it is stored.
    QString text;
    QList<SchMajInsightCellNode::Run> runs;
    QFont font;
    qreal width = 0;
    std::shared_ptr<const QTextLayout> layout;
};

std::shared_ptr<const QTextLayout> sharedLineLayout(const Line &line, const QFont &font, qreal width)
{
    // Allocated and never deleted, so no destructor tears down its fonts and layouts while the
    // program exits.
    static auto &kept = *new KeptEntries<SharedLineLayout>(64);
    // Only the number of runs enters the hash. Lines that differ just in colour can therefore
    // share a hash, and the full comparison of runs in matches tells them apart.
    const size_t hash = qHashMulti(0, line.text, font, width, line.runs.size());
    const auto matches = [&](const SharedLineLayout &l) {
        return l.width == width && l.text == line.text && l.runs == line.runs && l.font == font;
    };
    if (const std::shared_ptr<const SharedLineLayout> found = kept.find(hash, matches))
        return found->layout;
    // One line at the box's width, its leading included, as a text document lays out a block.
    auto layout = std::make_shared<QTextLayout>(line.text, font);
    layout->setFormats(lineFormats(line));
    QTextOption option;
    // Manual wrapping breaks at explicit line breaks alone, so a text too long for the width stays
    // on one line and is cut by the clip in paintEvent().
    option.setWrapMode(QTextOption::ManualWrap);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    // Keeps the shaped text in the layout between draws, which is what makes holding on to the
    // layout worthwhile.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine()) {
        l.setLeadingIncluded(true);
        l.setLineWidth(width);
        l.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    auto entry = std::make_shared<SharedLineLayout>(SharedLineLayout{line.text, line.runs, font, width, layout});
    kept.keep(hash, entry);
    return layout;
}

} // namespace

const QTextLayout &SchMajInsightCellNode::lineLayout(int index)
{
    std::shared_ptr<const QTextLayout> &kept = m_layouts.at(size_t(index));
    const qreal width = lineRect(index).width();
    // The null test comes first because the others read through the pointer. Comparing widths
    // exactly is sound here: lineRect() gives whole numbers, and the layout was made with that
    // same width.
    if (!kept || kept->lineCount() == 0 || kept->lineAt(0).width() != width)
        kept = sharedLineLayout(m_lines.at(index), font(), width);
    return *kept;
}

void SchMajInsightCellNode::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(235, 235, 235), 0.5));
    p.setBrush(Qt::white);
    // The half-point pen is centred on this rectangle, so insets of 5.25 and 0.25 put its outer
    // edge at 5 from the sides and right on the cell's top and bottom.
    p.drawRoundedRect(QRectF(5.25, 0.25, width() - 10.5, height() - 0.5), 5, 5);
    // Each icon smoothly scaled to its place once, as a picture label scales its picture, and copied
    // there as such a label copies it.
    p.setRenderHint(QPainter::Antialiasing, false);
    const qreal ratio = devicePixelRatioF();
    for (int i = 0; i < m_lines.size(); ++i) {
        const QRectF place = iconRect(i);
        // The size asked for is in device pixels: an icon of 12 points at ratio 2 becomes 24 by
        // 24. Giving the pixmap the same ratio makes it cover 12 points again when drawn.
        const QPixmap icon = ScaledPictures::scaled(Images::named(m_lines.at(i).icon), (place.size() * ratio).toSize(), ratio);
        p.drawPixmap(place.topLeft(), icon);
    }
    // Each line from its kept layout, as a label over its box drew it: centred in the box's height
    // from the whole point above, clipped to the box.
    for (int i = 0; i < m_lines.size(); ++i) {
        const QTextLayout &layout = lineLayout(i);
        const QRect box = lineRect(i);
        const qreal height = layout.lineCount() > 0 ? layout.lineAt(0).height() : 0;
        const int lift = int(std::max((box.height() - height) / 2, qreal(0)));
        p.save();
        // Only the top edge moves down with the text; the bottom stays at the box's, so taller
        // glyphs are cut there.
        p.setClipRect(box.adjusted(0, lift, 0, 0));
        layout.draw(&p, QPointF(box.x(), box.y() + lift));
        p.restore();
    }
}

// The items are each line's icon and then its text: item 2i is line i's icon, 2i + 1 its text.
int SchMajInsightCellNode::paintedItemCount() const
{
    return int(m_lines.size()) * 2;
}

QRect SchMajInsightCellNode::paintedItemRect(int index) const
{
    return index % 2 == 0 ? iconRect(index / 2).toAlignedRect() : lineRect(index / 2);
}

QString SchMajInsightCellNode::paintedItemName(int index) const
{
    const int line = index / 2;
    // The sign is tested on index itself because integer division rounds towards zero: -1 / 2 is 0
    // and would pass as the first line.
    if (index < 0 || line >= m_lines.size())
        return {};
    return index % 2 == 0 ? iconName(m_lines.at(line)) : m_lines.at(line).text;
}

QAccessible::Role SchMajInsightCellNode::paintedItemRole(int index) const
{
    return index % 2 == 0 ? QAccessible::Graphic : QAccessible::StaticText;
}

int SchMajInsightCellNode::paintedItemWidgetsBefore(int index) const
{
    // The link's button follows its line.
    int widgets = 0;
    for (int i = 0; i < index / 2 && i < m_lines.size(); ++i)
        widgets += m_lines.at(i).isTestLink && m_testButton ? 1 : 0;
    return widgets;
}

void SchMajInsightCellNode::gotoTest()
{
    // Wrapped as a plain QObject pointer, so a receiver has to read it from the variant as QObject
    // * and cast it from there.
    NotificationCenter::defaultCenter().post(QStringLiteral("Notification_Test_Character"), QVariant::fromValue<QObject *>(this));
}
