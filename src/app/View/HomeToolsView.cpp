/*
 * Paints several tools, each an icon with a title, in one widget and turns mouse clicks, keys and
 * screen reader actions into toolPressed. The images, title lines and frames are parallel lists
 * sharing one index, and setTools rebuilds them together. It leaves the frames empty, so
 * setToolFrame must follow for each tool. Everything drawn is placed from the stored frame on
 * demand, and hit testing, repaint culling and the focus rectangle share paintedItemRect.
 */
#include "HomeToolsView.h"

#include "ui/KeptTextLine.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <utility>

namespace {
// The icon's lift above the centre: it is centred in its box grown 15 points upwards.
constexpr qreal kImageLift = 15;
} // namespace

HomeToolsView::HomeToolsView(const QFont &font, QWidget *parent) : QWidget(parent)
{
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
}

// Defined here because KeptTextLine is only forward declared in the header, and unique_ptr needs
// the complete type to delete it.
HomeToolsView::~HomeToolsView() = default;

void HomeToolsView::setTools(const QList<Tool> &tools)
{
    m_tools = tools;
    m_titleLines.clear();
    for (int i = 0; i < tools.size(); ++i)
        m_titleLines.push_back(std::make_unique<KeptTextLine>());
    m_frames = QList<QRectF>(tools.size());
    // An old index could point past the new list, so the keyboard position starts again at none.
    m_focus = -1;
    paintedItemsChanged(this);
    update();
}

int HomeToolsView::titleShapings() const
{
    int shapings = 0;
    for (const auto &line : m_titleLines)
        shapings += line->shapings();
    return shapings;
}

QString HomeToolsView::toolTitle(int index) const
{
    return m_tools.value(index).title;
}

QSizeF HomeToolsView::naturalSize(int index) const
{
    // An index out of range yields an empty Tool, so the result has no width and one text line's
    // height.
    const Tool tool = m_tools.value(index);
    const QSizeF image = tool.image.deviceIndependentSize();
    const QFontMetricsF metrics(font());
    return {image.width() + metrics.horizontalAdvance(tool.title), std::max(image.height(), metrics.height())};
}

void HomeToolsView::setToolFrame(int index, const QRectF &frame)
{
    if (index < 0 || index >= m_frames.size())
        return;
    m_frames[index] = frame;
    update();
}

QRectF HomeToolsView::toolFrame(int index) const
{
    return m_frames.value(index);
}

QRectF HomeToolsView::imageFrame(int index) const
{
    const QRectF frame = toolFrame(index);
    const QSizeF image = m_tools.value(index).image.deviceIndependentSize();
    // For a frame at top 100 and height 40, the centre is 100 + (40 - 15) / 2 = 112.5; an icon 40
    // high then spans 92.5 to 132.5.
    const QPointF centre(frame.center().x(), frame.top() + (frame.height() - kImageLift) / 2);
    return {centre.x() - image.width() / 2, centre.y() - image.height() / 2, image.width(), image.height()};
}

QRectF HomeToolsView::titleFrame(int index) const
{
    // Its box shrunk from the top by the icon's height: centred that far below the middle.
    const QRectF frame = toolFrame(index);
    const qreal imageHeight = m_tools.value(index).image.deviceIndependentSize().height();
    const qreal lineHeight = QFontMetricsF(font()).height();
    const qreal centreY = frame.top() + (frame.height() + imageHeight) / 2;
    return {frame.left(), centreY - lineHeight / 2, frame.width(), lineHeight};
}

QRectF HomeToolsView::drawnFrame(int index) const
{
    return toolFrame(index).united(imageFrame(index)).united(titleFrame(index));
}

int HomeToolsView::toolAt(const QPointF &point) const
{
    // Where the rectangles of two tools overlap, the lower index wins.
    for (int i = 0; i < toolCount(); ++i)
        if (paintedItemRect(i).contains(point.toPoint()))
            return i;
    return -1;
}

void HomeToolsView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(font());
    p.setPen(m_titleColor);
    for (int i = 0; i < toolCount(); ++i) {
        if (!event->rect().intersects(paintedItemRect(i)))
            continue;
        const Tool &tool = m_tools.at(i);
        p.drawPixmap(imageFrame(i), tool.image, QRectF(tool.image.rect()));
        m_titleLines[size_t(i)]->draw(p, titleFrame(i), Qt::AlignCenter, tool.title);
    }
    if (hasFocus() && m_focus >= 0 && m_focus < toolCount()) { // where the keyboard is
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // initFrom set the rectangle to the whole widget; narrow it to the focused tool.
        focus.rect = paintedItemRect(m_focus);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void HomeToolsView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? toolAt(event->position()) : -1;
    if (m_pressed < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
}

void HomeToolsView::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is cleared whatever follows, so a release elsewhere cancels it and cannot pair
    // with a later one.
    const int pressed = std::exchange(m_pressed, -1);
    // As a button: a release over the tool that was pressed.
    if (event->button() == Qt::LeftButton && pressed >= 0 && toolAt(event->position()) == pressed) {
        event->accept();
        emit toolPressed(pressed);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void HomeToolsView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The first focus lands on tool 0; later ones return to the tool last used, since losing focus
    // keeps m_focus.
    if (m_focus < 0 && toolCount() > 0)
        m_focus = 0;
    if (m_focus >= 0)
        paintedItemFocusChanged(this, m_focus);
}

void HomeToolsView::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void HomeToolsView::moveFocus(int index)
{
    // Stepping past either end is clamped to the current index and stops here, as does any step
    // when there are no tools.
    if (index < 0 || index >= toolCount() || index == m_focus)
        return;
    m_focus = index;
    paintedItemFocusChanged(this, m_focus);
    update();
}

void HomeToolsView::keyPressEvent(QKeyEvent *event)
{
    if (m_focus < 0 && toolCount() > 0)
        m_focus = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveFocus(std::max(0, m_focus - 1));
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveFocus(std::min(toolCount() - 1, m_focus + 1));
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        if (m_focus >= 0)
            emit toolPressed(m_focus);
        break;
    default:
        // Other keys go to the base class, and returning here skips the accept below so that a
        // parent can still handle them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// ---------------------------------------------------------------- screen readers

QRect HomeToolsView::paintedItemRect(int index) const
{
    // Rounded outwards to whole pixels so that half-point edges stay covered: 92.5 to 132.5
    // becomes 92 to 133.
    return drawnFrame(index).toAlignedRect();
}

QString HomeToolsView::paintedItemName(int index) const
{
    return toolTitle(index);
}

QAccessible::Role HomeToolsView::paintedItemRole(int) const
{
    return QAccessible::Button;
}

QStringList HomeToolsView::paintedItemActions(int) const
{
    return {QAccessibleActionInterface::pressAction()};
}

void HomeToolsView::doPaintedItemAction(int index, const QString &)
{
    if (index >= 0 && index < toolCount())
        emit toolPressed(index);
}
