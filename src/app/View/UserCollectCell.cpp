#include "UserCollectCell.h"

#include "CollectCountColumn.h"
#include "ui/ExactPlacement.h"

#include <QPainter>

const QColor UserCollectCell::kSeparatorColor(220, 220, 220);

UserCollectCell::UserCollectCell(const QList<CollectCountColumn *> &columns, QWidget *parent)
    : TableViewCell(QString(), parent)
    , m_columns(columns)
{
    setSelectionStyle(SelectionStyle::None);
    setFocusPolicy(Qt::NoFocus);
    for (CollectCountColumn *column : columns)
        column->setParent(this);
}

void UserCollectCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const int n = int(m_columns.size());
    const qreal v = width();
    m_separatorFrames.clear();
    for (int i = 0; i < n; ++i) {
        const qreal step = (v - 3) / n;
        ExactPlacement::place(m_columns[i], QRectF(i + i * step, 0, v / n - 3, 95));
        m_columns[i]->placeParts();
        m_separatorFrames.append(QRectF(i + (i + 1) * step, 17.5, 0.5, 60));
    }
    update();
}

void UserCollectCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter p(this);
    for (const QRectF &frame : std::as_const(m_separatorFrames))
        p.fillRect(frame, kSeparatorColor);
}
