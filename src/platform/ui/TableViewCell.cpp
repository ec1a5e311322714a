/*
 * Draws one table row and turns mouse presses and screen reader presses into a tap on the table
 * that holds it. Both kinds of press end in tap(), which passes the cell to its TableView; a cell
 * without a table ignores taps. The setters for its look store a value and ask for a repaint, and
 * paintEvent reads the values back, painting ground and separator first and the accessory over
 * them. The accessory is held twice, as the type set and as the type drawn, so a tick can stay
 * visible while it fades out.
 */
#include "TableViewCell.h"

#include "AccessibleTraits.h"
#include "Animations.h"
#include "CellAccessible.h"
#include "CellBirthplace.h"
#include "KeptTextLabel.h"
#include "TableRowPainting.h"
#include "TableView.h"

#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

namespace {

const QColor kHighlight(217, 217, 217);
const QColor kSeparator(200, 199, 204);
const QColor kDisclosure(199, 199, 204);
constexpr int kAccessoryRightInset = 15;

// A row reads as a list item that can be pressed; its name is its text unless the owner named it,
// else the texts it shows.
class TableViewCellAccessible : public CellAccessible
{
public:
    explicit TableViewCellAccessible(TableViewCell *cell) : CellAccessible(cell, QAccessible::ListItem) {}

    QString text(QAccessible::Text t) const override
    {
        auto *cell = static_cast<TableViewCell *>(widget());
        if (t == QAccessible::Name && cell->accessibleName().isEmpty())
            return cell->text().isEmpty() ? AccessibleTraits::shownText(cell) : cell->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        auto *cell = static_cast<TableViewCell *>(widget());
        const bool ticked = cell->accessoryType() == TableViewCell::AccessoryType::Checkmark;
        // A tick makes the row checkable even if its owner never said so, so a row is never
        // reported as checked but not checkable. An unticked row of a multiple choice reads as
        // checkable and unchecked.
        s.checkable = ticked || cell->isAccessibleCheckable();
        s.checked = ticked;
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    // The press is answered at once and the row is tapped right after, as a button's press clicks it
    // (animated) after answering: a row's tap may build a whole page, a web page even starting its
    // engine, and a screen reader's call that waited for all that would time out with an error.
    void doAction(const QString &name) override
    {
        if (name != pressAction())
            return;
        auto *cell = static_cast<TableViewCell *>(widget());
        // Tapped only if it still shows the row that was pressed (a reload may hand it another).
        QPointer<TableView> table = cell->tableView();
        // Remembered by value now, for comparison when the queued call runs. A cell that stands
        // for no row at this moment drops the press.
        const std::optional<TableViewIndexPath> row = table ? table->indexPathForCell(cell) : std::nullopt;
        if (!row)
            return;
        // The cell is also the context object, so Qt discards the call if the cell is deleted
        // first, and the plain pointer in the capture is not used after that. The table can go
        // separately and has its own QPointer.
        QMetaObject::invokeMethod(
            cell,
            [cell, table, row] {
                if (table && table->indexPathForCell(cell) == row)
                    cell->tap();
            },
            Qt::QueuedConnection);
    }
};

QAccessibleInterface *cellAccessibleFactory(const QString &className, QObject *object)
{
    // Qt asks with each class name up the inheritance chain, so a subclass of the cell gets here
    // too unless an interface was found for its own name. Null lets the search go on.
    if (className == QLatin1String("TableViewCell") && object && object->isWidgetType())
        return new TableViewCellAccessible(static_cast<TableViewCell *>(object));
    return nullptr;
}

} // namespace

TableViewCell::TableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(CellBirthplace::parentFor(parent)), m_reuseIdentifier(reuseIdentifier)
{
    // A static initialiser runs once, so the first cell built installs the factory for all later
    // ones.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(cellAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

TableViewCell::~TableViewCell() = default;

QString TableViewCell::reuseIdentifier() const
{
    return m_reuseIdentifier;
}

QLabel *TableViewCell::textLabel()
{
    // Made only on demand, so rows that build their own subviews carry no empty label.
    if (!m_textLabel) {
        m_textLabel = new KeptTextLabel(this);
        m_textLabel->setTextFormat(Qt::PlainText);
        m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // The same geometry as in resizeEvent, needed here because no resize may follow. A 320
        // wide cell gives a label 290 wide; below 30 the width stays 0. Change both places
        // together.
        m_textLabel->setGeometry(15, 0, qMax(0, width() - 30), height());
        // A child added to a parent already on screen stays hidden until it is shown.
        m_textLabel->show();
    }
    return m_textLabel;
}

bool TableViewCell::hasTextLabel() const
{
    return m_textLabel != nullptr;
}

QString TableViewCell::text() const
{
    // Reads without going through textLabel(), which would create the label.
    return m_textLabel ? m_textLabel->text() : QString();
}

TableViewCell::SelectionStyle TableViewCell::selectionStyle() const
{
    return m_selectionStyle;
}

void TableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

bool TableViewCell::isHighlighted() const
{
    return m_highlighted;
}

void TableViewCell::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

bool TableViewCell::isSelected() const
{
    return m_selected;
}

void TableViewCell::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

int TableViewCell::separatorInset() const
{
    return m_separatorInset;
}

void TableViewCell::setSeparatorInset(int left)
{
    m_separatorInset = left;
    update();
}

TableViewCell::AccessoryType TableViewCell::accessoryType() const
{
    return m_accessoryType;
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    setAccessoryType(type, false);
}

qreal TableViewCell::accessoryOpacity() const
{
    return m_accessoryOpacity;
}

void TableViewCell::setAccessoryType(AccessoryType type, bool animated)
{
    // Setting the same type again leaves a running fade alone and sends no accessibility event.
    if (m_accessoryType == type)
        return;
    const AccessoryType from = m_accessoryType;
    m_accessoryType = type;
    // Fades only between a tick and nothing. None to Checkmark and Checkmark to None qualify;
    // Checkmark to DisclosureIndicator, or None to DisclosureIndicator, switches at once.
    const bool fades = animated && (from == AccessoryType::Checkmark) != (type == AccessoryType::Checkmark)
                       && (from == AccessoryType::None || type == AccessoryType::None);
    if (fades) {
        // The tick fades in from nothing, or out to nothing; the last call wins.
        m_shownAccessory = AccessoryType::Checkmark;
        const qreal start = type == AccessoryType::Checkmark ? 0.0 : 1.0;
        const qreal end = 1.0 - start;
        m_accessoryOpacity = start;
        QPointer<TableViewCell> self(this);
        Animations::run(
            this, QStringLiteral("accessoryFade"), TableView::kRowAnimationMs,
            [self, start, end](qreal t) {
                if (!self)
                    return;
                // Fading out, start is 1 and end is 0, so a quarter of the way (t = 0.25) gives
                // 0.75.
                self->m_accessoryOpacity = start + (end - start) * t;
                self->update();
            },
            [self] {
                if (!self)
                    return;
                // After a fade out this becomes None. The opacity returns to 1 so that the next
                // accessory, which may be an arrow, is drawn in full.
                self->m_shownAccessory = self->m_accessoryType;
                self->m_accessoryOpacity = 1.0;
                self->update();
            });
    } else {
        if (QVariantAnimation *running = Animations::running(this, QStringLiteral("accessoryFade"))) {
            // Disconnected before it is stopped, so that no late step or finish overwrites the
            // values set below.
            running->disconnect();
            running->setObjectName(QString());
            running->stop();
        }
        m_shownAccessory = type;
        m_accessoryOpacity = 1.0;
    }
    update();
    QAccessible::State changed;
    // Marks which state changed, not its new value; a screen reader asks state() for that, so
    // m_accessoryType must already be set by now.
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QColor TableViewCell::accessoryTintColor() const
{
    return m_accessoryTint;
}

void TableViewCell::setAccessoryTintColor(const QColor &color)
{
    m_accessoryTint = color;
    update();
}

QColor TableViewCell::separatorColor() const
{
    // An invalid colour means none was set, so passing QColor() to the setter brings the default
    // back.
    return m_separatorColor.isValid() ? m_separatorColor : kSeparator;
}

void TableViewCell::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    update();
}

bool TableViewCell::isAccessibleCheckable() const
{
    return m_accessibleCheckable;
}

void TableViewCell::setAccessibleCheckable(bool checkable)
{
    m_accessibleCheckable = checkable;
}

TableView *TableViewCell::tableView() const
{
    return m_table;
}

void TableViewCell::tap()
{
    if (m_table)
        m_table->cellTapped(this);
}

void TableViewCell::prepareForReuse()
{
    // Clearing m_pressed keeps a release that arrives after reuse from tapping the new row. Text,
    // accessory and colours are left as they were, so whoever fills the cell must set them again.
    m_highlighted = false;
    m_selected = false;
    m_pressed = false;
}

void TableViewCell::setTableView(TableView *table)
{
    m_table = table;
}

bool TableViewCell::showsHighlight() const
{
    // SelectionStyle::None only hides the grey ground; the row can still be tapped.
    return m_selectionStyle != SelectionStyle::None && (m_highlighted || m_selected);
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A cell outside a table goes by its inset alone; in a table the separator style must allow
    // the line too. -1 tells paintGround to leave it out.
    const bool separated = m_separatorInset >= 0 && (!m_table || m_table->separatorStyle() == TableView::SeparatorStyle::SingleLine);
    TableRowPainting::paintGround(p, size(), showsHighlight(), palette().color(QPalette::Base), separated ? m_separatorInset : -1,
                                  separatorColor());
    if (m_shownAccessory == AccessoryType::None || m_accessoryOpacity <= 0)
        return;
    // Set after the ground is painted, so a fading tick does not make the row itself translucent.
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(m_accessoryOpacity);
    if (m_shownAccessory == AccessoryType::DisclosureIndicator) {
        TableRowPainting::paintDisclosure(p, size());
        return;
    }
    const qreal cy = height() / 2.0;
    const qreal right = width() - kAccessoryRightInset;
    QPen pen(m_accessoryTint, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // In a 320 by 44 cell, right is 305 and cy is 22, so the tick runs (292, 22), (297, 27), (305,
    // 16).
    const QPointF tick[3] = {{right - 13, cy}, {right - 8, cy + 5}, {right, cy - 6}};
    p.drawPolyline(tick, 3);
}

void TableRowPainting::paintGround(QPainter &p, const QSize &size, bool highlighted, const QColor &ground, int separatorInset,
                                   const QColor &separator)
{
    p.fillRect(QRect(QPoint(), size), highlighted ? kHighlight : ground);
    if (separatorInset < 0)
        return;
    const QColor line = separator.isValid() ? separator : kSeparator;
    // A half-point line along the bottom. At the phone's ratio of 2 it is filled as the rectangle
    // the line's square ends cover, which lands on exactly the pixels the stroked line lands on
    // without taking every row's line through the stroker at each paint.
    if (p.device()->devicePixelRatio() == 2 && p.transform().type() <= QTransform::TxTranslate) {
        // The extra quarter point at each end is half the pen's width, as a square cap adds. For
        // 320 by 44 and inset 15 the rectangle spans x 14.75 to 320.25 and y 43.5 to 44, one
        // device pixel high.
        p.fillRect(QRectF(separatorInset - 0.25, size.height() - 0.5, size.width() - separatorInset + 0.5, 0.5), line);
    } else {
        QPen pen(line);
        pen.setWidthF(0.5);
        p.setPen(pen);
        // Centred a quarter point above the edge, so the half-point pen fills the last half point
        // of the row.
        p.drawLine(QPointF(separatorInset, size.height() - 0.25), QPointF(size.width(), size.height() - 0.25));
    }
}

// Sets its own pen but not antialiasing, which the caller turns on. At 320 by 44 the arrow runs
// (300, 16), (305, 22), (300, 28).
void TableRowPainting::paintDisclosure(QPainter &p, const QSize &size)
{
    const qreal cy = size.height() / 2.0;
    const qreal right = size.width() - kAccessoryRightInset;
    p.setPen(QPen(kDisclosure, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF arrow[3] = {{right - 5, cy - 6}, {right, cy}, {right - 5, cy + 6}};
    p.drawPolyline(arrow, 3);
}

void TableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_textLabel)
        m_textLabel->setGeometry(15, 0, qMax(0, width() - 30), height());
}

void TableViewCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    setHighlighted(true);
    // Accepted so that the press stops here instead of passing on to the parent widget.
    event->accept();
}

void TableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The press state is cleared before the tap, and the tap comes last, because the table's
    // answer may reload it and give this cell another row.
    m_pressed = false;
    setHighlighted(false);
    event->accept();
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // sliding off the row before letting go cancels the tap.
    if (rect().contains(event->position().toPoint()))
        tap();
}
