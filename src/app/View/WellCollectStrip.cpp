#include "WellCollectStrip.h"

#include "View/MeasuredLabelText.h"
#include "ui/Fonts.h"
#include "ui/PaintedItemInput.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
const QColor kTextColor(255, 255, 255, qRound(0.8 * 255));
const QColor kDividerColor(255, 255, 255, 77);
constexpr qreal kDividerHeight = 103.0 / 6.0;
} // namespace

WellCollectStrip::WellCollectStrip(const QStringList &titles, qreal k, QWidget *parent)
    : QWidget(parent)
    , m_k(k)
{
    // The fonts complete from the strip's own, as a label's set font completes from its parent's.
    m_titleFont = Fonts::systemFont(15 * k).resolve(font());
    m_countFont = Fonts::boldSystemFont(18 * k).resolve(font());
    for (int i = 0; i < kColumns; ++i) {
        Column column;
        column.title = titles.value(i);
        column.titleRuns = AttributedString(column.title, m_titleFont, kTextColor);
        m_columns.append(column);
    }
    // The strip takes the keyboard for its columns, as each column took it when it was a view.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    m_input = new PaintedItemInput(this, this, [this](int index) { pressColumn(index); });
    // The window's keyboard ring shows over the column the keyboard is on.
    m_input->setPaintsFocus(false);
}

bool WellCollectStrip::setCount(int column, const QString &count)
{
    if (column < 0 || column >= kColumns || m_columns[column].count == count)
        return false;
    Column &c = m_columns[column];
    c.count = count;
    c.countRuns = AttributedString(count, m_countFont, kTextColor);
    const QRectF before = c.countFrame;
    placeColumn(column);
    update(before.toAlignedRect().united(c.countFrame.toAlignedRect()).adjusted(-1, -1, 1, 1));
    return true;
}

QString WellCollectStrip::countText(int column) const
{
    return column >= 0 && column < kColumns ? m_columns.at(column).count : QString();
}

QString WellCollectStrip::titleText(int column) const
{
    return column >= 0 && column < kColumns ? m_columns.at(column).title : QString();
}

QRectF WellCollectStrip::columnFrame(int column) const
{
    return column >= 0 && column < kColumns ? m_columns.at(column).frame : QRectF();
}

QRectF WellCollectStrip::titleFrame(int column) const
{
    return column >= 0 && column < kColumns ? m_columns.at(column).titleFrame : QRectF();
}

QRectF WellCollectStrip::countFrame(int column) const
{
    return column >= 0 && column < kColumns ? m_columns.at(column).countFrame : QRectF();
}

const AttributedString &WellCollectStrip::titleRuns(int column) const
{
    return m_columns.at(column).titleRuns;
}

const AttributedString &WellCollectStrip::countRuns(int column) const
{
    return m_columns.at(column).countRuns;
}

int WellCollectStrip::keyboardColumn() const
{
    return m_input->focusItem();
}

void WellCollectStrip::pressColumn(int column)
{
    if (column >= 0 && column < kColumns && m_press)
        m_press(column);
}

QRect WellCollectStrip::paintedItemRect(int index) const
{
    // The whole points the column's view covered.
    return m_columns.at(index).frame.toAlignedRect();
}

QString WellCollectStrip::paintedItemName(int index) const
{
    const Column &c = m_columns.at(index);
    return c.title + QLatin1Char(' ') + c.count;
}

QStringList WellCollectStrip::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void WellCollectStrip::doPaintedItemAction(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::pressAction())
        pressColumn(index);
}

QSizeF WellCollectStrip::measured(const AttributedString &runs)
{
    // A label's size hint for one plain line: its text's box in a 2000-point square, left aligned.
    if (runs.string().isEmpty())
        return {};
    return MeasuredLabelText::size(runs.fontAt(0), runs.string(), Qt::AlignLeft);
}

void WellCollectStrip::placeColumn(int i)
{
    const qreal columnWidth = width() / qreal(kColumns);
    const qreal m = (columnWidth - 53 * m_k) / 2;
    const qreal h = height();
    Column &c = m_columns[i];
    c.frame = QRectF(i * columnWidth, 0, columnWidth, h);
    // Centred in the strip's height (from a half point for a text of odd height), in from the
    // column's sides by m.
    const QSizeF title = measured(c.titleRuns);
    c.titleFrame = QRectF(QPointF(c.frame.left() + m, (h - title.height()) / 2), title);
    const QSizeF count = measured(c.countRuns);
    c.countFrame = QRectF(QPointF(c.frame.right() - m - count.width(), (h - count.height()) / 2), count);
}

void WellCollectStrip::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (int i = 0; i < kColumns; ++i)
        placeColumn(i);
    m_input->placeKeyboardRing();
    update();
}

void WellCollectStrip::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // A hairline at each column's right edge, the last one included, centred in the strip.
    const qreal columnWidth = width() / qreal(kColumns);
    for (int i = 1; i <= kColumns; ++i)
        p.fillRect(QRectF(i * columnWidth - 0.5, (height() - kDividerHeight) / 2, 0.5, kDividerHeight), kDividerColor);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect dirty = event->rect();
    for (const Column &c : std::as_const(m_columns)) {
        // Each text kept inside the whole points around its box, as a label of its own kept it.
        for (const auto &[runs, box] : {std::pair(&c.titleRuns, c.titleFrame), std::pair(&c.countRuns, c.countFrame)}) {
            const QRect covered = box.toAlignedRect();
            if (runs->string().isEmpty() || !dirty.intersects(covered))
                continue;
            p.setClipRect(covered);
            runs->draw(&p, box, Qt::AlignLeft | Qt::AlignVCenter, 1);
        }
    }
}
