#include "TabListCellNode.h"

#include "ColumnGeometry.h"
#include "HairlineBorder.h"
#include "Util/ToolsUtil.h"
#include "foundation/NumberText.h"
#include "foundation/Strings.h"
#include "ui/ChipLabel.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor kBlue(0, 175, 240);
const QColor kValueColor(102, 102, 118);
const QColor kNameColor(57, 57, 74);

const QFont &valueColumnFont()
{
    static const QFont font = Fonts::fontWithName(QStringLiteral("HelveticaNeue-Light"), 15);
    return font;
}

const QFont &nameColumnFont()
{
    static const QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 16);
    return font;
}

const QFont &badgeFont()
{
    static const QFont font = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13);
    return font;
}

} // namespace

TabListCellNode::TabListCellNode(QWidget *parent) : CellNode(parent)
{
    setPreferredHeight(kHeight);
}

TabListCellNode *TabListCellNode::initWithParam(const QStringList &titleArr, qint64 index, bool isShouldShowIndex)
{
    auto *node = new TabListCellNode(nullptr);
    node->titleArr = titleArr;
    node->index = index;
    node->isShouldShowIndex = isShouldShowIndex;
    node->resizeAndLayout(Screen::width(), int(kHeight));
    return node;
}

TabListCellNode *TabListCellNode::initWithParam(const QStringList &titleArr, qint64 index)
{
    return initWithParam(titleArr, index, false);
}

TabListCellNode *TabListCellNode::initWithParam(const QStringList &titleArr)
{
    return initWithParam(titleArr, 0, false);
}

NodeTableView::LazyNode TabListCellNode::lazyRow(const QStringList &titleArr, qint64 index, bool isShouldShowIndex, bool selectable)
{
    return lazyRow([titleArr] { return titleArr; }, index, isShouldShowIndex, selectable);
}

NodeTableView::LazyNode TabListCellNode::lazyRow(std::function<QStringList()> texts, qint64 index, bool isShouldShowIndex, bool selectable)
{
    NodeTableView::LazyNode lazy;
    lazy.make = [texts, index, isShouldShowIndex, selectable]() -> CellNode * {
        TabListCellNode *node = initWithParam(texts(), index, isShouldShowIndex);
        node->setSelectable(selectable);
        return node;
    };
    lazy.height = int(kHeight);
    lazy.selectable = selectable;
    lazy.accessibleName = [texts, index, isShouldShowIndex] { return spokenText(texts(), index, isShouldShowIndex); };
    return lazy;
}

void TabListCellNode::setSelectable(bool selectable)
{
    CellNode::setSelectable(selectable);
    // The row paints its texts, so a screen reader cannot gather its name from labels: it is given,
    // unless the screen named the row itself.
    if (!accessibleName().isEmpty() && !m_spokenNameGiven)
        return;
    m_spokenNameGiven = selectable;
    setAccessibleName(selectable ? spokenText(titleArr, index, isShouldShowIndex) : QString());
}

QStringList TabListCellNode::paintedViewActions() const
{
    return isSelectable() ? QStringList{QAccessibleActionInterface::pressAction()} : QStringList();
}

void TabListCellNode::doPaintedViewAction(const QString &action)
{
    if (action == QAccessibleActionInterface::pressAction())
        tap();
}

QString TabListCellNode::dashRule(const QString &text)
{
    // "-1", alone or followed by anything but a digit, stands for no value. Asked for every column of
    // every row, so it is read by hand rather than by a pattern.
    const bool minusOne = text.size() >= 2 && text.at(0) == u'-' && text.at(1) == u'1'
                          && (text.size() == 2 || text.at(2) < u'0' || text.at(2) > u'9');
    return minusOne ? QStringLiteral("-") : text;
}

std::optional<QString> TabListCellNode::moneyText(const QString &text)
{
    // The sum is the number the text starts with ("3000元", "1500-1800" and "1500.5" all read as
    // money); a score, a head count or a share is no sum however large.
    const qint64 v = NumberText::intValue(text);
    if (v <= 1000)
        return std::nullopt;
    if (text.contains(Strings::localized(QStringLiteral("score"))) || text.contains(Strings::localized(QStringLiteral("people")))
        || text.contains(u'%'))
        return std::nullopt;
    return QStringLiteral("￥") + ToolsUtil::getDecimalStyleNumberString(v);
}

QStringList TabListCellNode::shownTexts(const QStringList &titleArr)
{
    QStringList shown;
    for (int d = 0; d < titleArr.size(); ++d) {
        const QString text = dashRule(titleArr.at(d));
        const auto money = d == titleArr.size() - 1 ? moneyText(text) : std::nullopt;
        shown << money.value_or(text);
    }
    return shown;
}

QString TabListCellNode::spokenText(const QStringList &titleArr, qint64 index, bool isShouldShowIndex)
{
    // As a screen reader reads the row's texts: the badge, then the columns from the left.
    QStringList parts;
    if (isShouldShowIndex)
        parts << QString::number(index);
    for (const QString &text : shownTexts(titleArr))
        if (!text.trimmed().isEmpty())
            parts << text.trimmed();
    return parts.join(QLatin1Char(' '));
}

void TabListCellNode::layout()
{
    // A row is laid out several times while it is built and placed; the same fields at the same size
    // give the same places.
    const Built built{titleArr, index, isShouldNotShowArrow, isShouldShowIndex, size()};
    if (m_built && *m_built == built)
        return;
    m_built = built;
    const qreal h = height();
    m_badge.reset();
    if (isShouldShowIndex) {
        const bool topThree = index <= 3;
        const QRect rect = QRectF(kBadgeLeft, (h - kBadgeSize) / 2, kBadgeSize, kBadgeSize).toRect();
        m_badge = Badge{rect, ColumnText{rect, QString::number(index), badgeFont(), topThree ? QColor(Qt::white) : kBlue, Qt::AlignCenter},
                        topThree ? kBlue : QColor(239, 239, 239)};
    }

    const int n = int(titleArr.size());
    // Texts and styles first: column 0's width (two columns) comes from its text.
    const QStringList shown = shownTexts(titleArr);
    m_columns.clear();
    for (int d = 0; d < n; ++d) {
        const QString &t = titleArr.at(d);
        const bool valueStyle = d > 0 || NumberText::intValue(t) > 0;
        QColor color = valueStyle ? kValueColor : kNameColor;
        if (d == n - 1 && moneyText(dashRule(t)))
            color = kBlue;
        m_columns << ColumnText{QRect(), shown.at(d), valueStyle ? valueColumnFont() : nameColumnFont(), color,
                                ColumnGeometry::alignment(d, n)};
    }
    const qreal firstLeft = (isShouldShowIndex && index != 0) ? kBadgeLeft + kBadgeSize + kBadgeGap : ColumnGeometry::kLeft;
    // Only two columns take the first one's width from its text.
    const qreal firstWidth = n == 2 ? QFontMetricsF(m_columns.first().font).horizontalAdvance(shown.first()) + 2 : 0;
    const QList<QRectF> frames = ColumnGeometry::frames(n, width(), h, isShouldNotShowArrow, firstLeft, firstWidth);
    // Drawn in their exact frames (a value column ends 35.5 before the right edge, four columns split
    // half the width in thirds); screen readers get the whole points about them.
    for (int d = 0; d < n; ++d) {
        m_columns[d].rect = ColumnGeometry::pixelFrame(frames.at(d));
        m_columns[d].frame = frames.at(d);
    }

    m_arrow.reset();
    m_arrowFrame = QRectF(width() - 10 - 5.5, (h - 10) / 2, 5.5, 10);
    if (n > 0 && !isShouldNotShowArrow)
        m_arrow = m_arrowFrame.toAlignedRect();

    // Screen readers meet the parts in the order the row's labels were made: the badge, the columns,
    // the arrow just before the last column.
    m_items.clear();
    if (m_badge)
        m_items << Item{Part::Badge};
    for (int d = 0; d < n; ++d) {
        if (d == n - 1 && m_arrow)
            m_items << Item{Part::Arrow};
        m_items << Item{Part::Column, d};
    }
    paintedItemsChanged(this);
    update();
}

QRect TabListCellNode::paintedItemRect(int i) const
{
    const Item item = m_items.value(i, Item{Part::Column});
    switch (item.part) {
    case Part::Badge: return m_badge ? m_badge->rect : QRect();
    case Part::Arrow: return m_arrow.value_or(QRect());
    case Part::Column: return item.column >= 0 && item.column < m_columns.size() ? m_columns.at(item.column).rect : QRect();
    }
    return {};
}

QString TabListCellNode::paintedItemName(int i) const
{
    const Item item = m_items.value(i, Item{Part::Arrow});
    if (item.part == Part::Badge && m_badge)
        return m_badge->number.text;
    if (item.part == Part::Column && item.column >= 0 && item.column < m_columns.size())
        return m_columns.at(item.column).text;
    return {}; // the arrow is a picture without a name
}

QAccessible::Role TabListCellNode::paintedItemRole(int i) const
{
    return m_items.value(i, Item{Part::Column}).part == Part::Arrow ? QAccessible::Graphic : QAccessible::StaticText;
}

void TabListCellNode::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), Qt::white);
    // The outline as four thin fills: a half-point pen's rectangle goes through the stroker at every paint.
    HairlineBorder::paint(p, QRectF(rect()), QColor(238, 238, 238));
    if (m_badge) {
        ChipLabel::paintChip(p, m_badge->rect, m_badge->fill, QColor(), 4);
        m_badge->number.paint(p);
    }
    for (const ColumnText &column : std::as_const(m_columns))
        column.paint(p);
    if (m_arrow) {
        // The arrow's picture, 5.5 wide at its half-point place: drawn as it stands, so the half point
        // holds at every pixel ratio.
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(m_arrowFrame, Images::named(QStringLiteral("right_grey")), QRectF());
    }
}
