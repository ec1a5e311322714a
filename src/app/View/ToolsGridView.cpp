#include "ToolsGridView.h"

#include "ui/KeptTextLine.h"
#include "ui/PaintedItemInput.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

ToolsGridView::ToolsGridView(QWidget *parent) : QWidget(parent)
{
    // It paints its own squares: the tab's ground shows between them.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    m_input = new PaintedItemInput(this, this, [this](int index) { press(index); });
}

ToolsGridView::~ToolsGridView() = default;

void ToolsGridView::setTools(const QList<Tool> &tools, const QList<QRectF> &frames, qreal side)
{
    // No screen reader holds tools of a grid that held none and was never shown: the first tools are
    // not announced (the announcement made the grid's accessible face at every open of the tab).
    const bool replaced = !m_tools.isEmpty() || isVisible();
    m_tools = tools;
    m_frames = frames;
    m_frames.resize(tools.size());
    m_side = side;
    m_titleLines.clear();
    for (int i = 0; i < tools.size(); ++i)
        m_titleLines.push_back(std::make_unique<KeptTextLine>());
    m_input->reset(-1);
    if (replaced)
        paintedItemsChanged(this);
    update();
}

QRect ToolsGridView::titleRect(int index) const
{
    const QRect around = toolRect(index);
    return QRectF(0, m_side * 0.8 - 10, m_side, 20).toAlignedRect().translated(around.topLeft());
}

int ToolsGridView::focusedTool() const
{
    return m_input->focusItem();
}

int ToolsGridView::titleShapings() const
{
    int shapings = 0;
    for (const auto &line : m_titleLines)
        shapings += line->shapings();
    return shapings;
}

void ToolsGridView::press(int index)
{
    if (index >= 0 && index < toolCount())
        emit toolPressed(index);
}

void ToolsGridView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const int focus = hasFocus() ? focusedTool() : -1;
    const qreal ratio = painter.device()->devicePixelRatio();
    painter.setFont(m_titleFont);
    painter.setPen(m_titleColor);
    for (int i = 0; i < toolCount(); ++i) {
        const QRect around = toolRect(i);
        if (!event->rect().intersects(around))
            continue;
        painter.fillRect(toolFrame(i), Qt::white);
        // The image centred in the whole points around the frame, at its icon size.
        const Tool &tool = m_tools.at(i);
        if (!tool.icon.isNull()) {
            const QIcon::Mode mode = i == focus ? QIcon::Active : QIcon::Normal;
            const QPixmap pixmap = tool.icon.pixmap(tool.iconSize, ratio, mode, QIcon::Off);
            const int w = int(pixmap.width() / pixmap.devicePixelRatio());
            const int h = int(pixmap.height() / pixmap.devicePixelRatio());
            painter.drawPixmap(QRect(around.x() + (around.width() - w) / 2, around.y() + (around.height() - h) / 2, w, h),
                               pixmap);
        }
        m_titleLines[size_t(i)]->draw(painter, titleRect(i), Qt::AlignCenter | Qt::TextForceLeftToRight, tool.title);
    }
    if (focus >= 0 && focus < toolCount()) { // where the keyboard is
        QStyleOptionFocusRect ring;
        ring.initFrom(this);
        ring.rect = toolRect(focus);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &painter, this);
    }
}

void ToolsGridView::keyPressEvent(QKeyEvent *event)
{
    // Up and Down move as Left and Right do (the input takes those), as they moved between buttons.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const int from = std::max(0, focusedTool());
        m_input->moveFocus(std::clamp(from + (event->key() == Qt::Key_Down ? 1 : -1), 0, toolCount() - 1));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------- screen readers

QAccessible::Role ToolsGridView::paintedItemRole(int) const
{
    return QAccessible::Button;
}

QStringList ToolsGridView::paintedItemActions(int) const
{
    // A button's: pressed, or given the keyboard.
    return {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::setFocusAction()};
}

void ToolsGridView::doPaintedItemAction(int index, const QString &action)
{
    if (action == QAccessibleActionInterface::setFocusAction()) {
        setFocus(Qt::OtherFocusReason);
        m_input->moveFocus(index);
        return;
    }
    press(index);
}
