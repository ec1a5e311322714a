#include "UserCollectCell.h"

#include "CollectCountColumn.h"

UserCollectCell::UserCollectCell(const QList<CollectCountColumn *> &columns, QWidget *parent)
    : TableViewCell(QString(), parent)
    , m_columns(columns)
{
    setSelectionStyle(SelectionStyle::None);
    setFocusPolicy(Qt::NoFocus);
    for (CollectCountColumn *column : columns) {
        column->setParent(this);
        auto *separator = new QWidget(this);
        separator->setStyleSheet(QStringLiteral("background: rgb(220, 220, 220);"));
        separator->setAttribute(Qt::WA_StyledBackground);
        separator->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_separators.append(separator);
    }
}

void UserCollectCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const int n = int(m_columns.size());
    const qreal v = width();
    for (int i = 0; i < n; ++i) {
        const qreal step = (v - 3) / n;
        m_columns[i]->setGeometry(qRound(i + i * step), 0, qRound(v / n - 3), 95);
        m_separators[i]->setGeometry(qRound(i + (i + 1) * step), 17, 1, 60);
    }
}
