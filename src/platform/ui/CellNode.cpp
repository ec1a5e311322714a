#include "CellNode.h"

#include <QTimer>

#include <cmath>

CellNode::CellNode(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSizeF CellNode::calculateSizeThatFits(qreal width) const
{
    return QSizeF(width, m_preferredHeight);
}

void CellNode::setNeedsLayout()
{
    if (!m_layoutPending) {
        m_layoutPending = true;
        QTimer::singleShot(0, this, [this] { layoutIfNeeded(); });
    }
    updateGeometry();
    emit sizeMayHaveChanged(this);
}

void CellNode::layoutIfNeeded()
{
    if (!m_layoutPending)
        return;
    m_layoutPending = false;
    layout();
}

void CellNode::resizeAndLayout(int width, int height)
{
    resize(width, height);
    m_layoutPending = false;
    layout();
}

int CellNode::heightForWidth(int width) const
{
    return int(std::ceil(calculateSizeThatFits(width).height()));
}

QSize CellNode::sizeHint() const
{
    const int w = width() > 0 ? width() : 375;
    return QSize(w, heightForWidth(w));
}

void CellNode::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_layoutPending = false;
    layout();
}
