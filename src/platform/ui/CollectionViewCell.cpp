/*
 * Turns a left click, Space, Return or a screen reader's press into one tap, which goes to the
 * grid that holds the cell. The grid sets itself and the cell's frame on the cell and clears
 * itself when it recycles it, after which taps do nothing. The cell keeps its background colour
 * but leaves the painting of it to its parent.
 */
#include "CollectionViewCell.h"

#include "CellAccessible.h"
#include "CellBirthplace.h"
#include "CollectionView.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class CollectionViewCellAccessible : public CellAccessible
{
public:
    explicit CollectionViewCellAccessible(CollectionViewCell *cell) : CellAccessible(cell, QAccessible::ListItem) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            static_cast<CollectionViewCell *>(widget())->tap();
    }
};

QAccessibleInterface *gridCellAccessibleFactory(const QString &, QObject *object)
{
    // The cast accepts subclasses as well; null for other objects lets Qt go on to its other
    // factories.
    if (auto *cell = qobject_cast<CollectionViewCell *>(object))
        return new CollectionViewCellAccessible(cell);
    return nullptr;
}

} // namespace

CollectionViewCell::CollectionViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(CellBirthplace::parentFor(parent)), m_reuseIdentifier(reuseIdentifier)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(gridCellAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

CollectionViewCell::~CollectionViewCell() = default;

QString CollectionViewCell::reuseIdentifier() const
{
    return m_reuseIdentifier;
}

QColor CollectionViewCell::backgroundColor() const
{
    return m_backgroundColor;
}

void CollectionViewCell::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    // The parent paints this colour, so it is the parent that must repaint; a cell with no parent
    // has nothing to refresh.
    if (parentWidget())
        parentWidget()->update();
}

QRectF CollectionViewCell::frame() const
{
    return m_frame;
}

CollectionView *CollectionViewCell::collectionView() const
{
    return m_grid;
}

void CollectionViewCell::tap()
{
    if (m_grid)
        m_grid->cellTapped(this);
}

void CollectionViewCell::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        tap();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CollectionViewCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void CollectionViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A release counts only after a left press on this same cell.
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    event->accept();
    // A release outside the cell cancels the press. The tap comes last, with the pressed state
    // already cleared, because the delegate may reload the grid and recycle this cell.
    if (rect().contains(event->position().toPoint()))
        tap();
}
