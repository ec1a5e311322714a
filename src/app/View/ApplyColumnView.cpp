/*
 * Draws a share of the view's width as a bar with its text beside it. loadSubviews makes the two
 * children once and ends in reloadSubviews, which copies the text and lays out; a resize only lays
 * out. Until the children exist both paths return early, so the owner may size the view before
 * loading it.
 */
#include "ApplyColumnView.h"

#include "ui/Fonts.h"

#include <QLabel>

#include <cmath>

// 0.1 * 255 is 25.5 and rounds to 26, the alpha written out in the bar's style sheet.
const QColor ApplyColumnView::kBarColor(0, 170, 240, qRound(0.1 * 255));

ApplyColumnView::ApplyColumnView(QWidget *parent) : BaseCustomView(parent)
{
    setObjectName(QStringLiteral("applyColumnView"));
}

void ApplyColumnView::loadSubviews()
{
    if (!m_columnView) {
        m_columnView = new QWidget(this);
        m_columnView->setObjectName(QStringLiteral("applyColumnBar"));
        m_columnView->setAttribute(Qt::WA_StyledBackground);
        m_columnView->setStyleSheet(QStringLiteral("#applyColumnBar { background: rgba(0, 170, 240, 26); border-radius: 2px; }"));
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_columnView->show();
    }
    if (!m_valueLabel) {
        m_valueLabel = new QLabel(this);
        m_valueLabel->setFont(Fonts::systemFont(12));
        m_valueLabel->setStyleSheet(QStringLiteral("color: rgb(0, 170, 240); background: transparent;"));
        m_valueLabel->show();
    }
    reloadSubviews();
}

void ApplyColumnView::reloadSubviews()
{
    if (!m_columnView || !m_valueLabel)
        return;
    m_valueLabel->setText(labelText);
    m_valueLabel->setAccessibleName(labelText);
    layoutSubviews();
}

qreal ApplyColumnView::columnWidth() const
{
    const double w = width() * widthPercentage;
    return std::isfinite(w) && w > 0 ? w : 0;
}

void ApplyColumnView::resizeEvent(QResizeEvent *event)
{
    BaseCustomView::resizeEvent(event);
    layoutSubviews();
}

void ApplyColumnView::layoutSubviews()
{
    if (!m_columnView || !m_valueLabel)
        return;
    // Past the view the bar is cut off anyway; a bound keeps an absurd share from overflowing the frame.
    const int bar = qRound(qMin<qreal>(columnWidth(), 1e6));
    m_columnView->setGeometry(0, 0, bar, height());
    const int labelLeft = bar + qRound(kLabelGap);
    // With a width of 200 and a share of 0.25 the bar is 50, the label starts at 56 and is 144
    // wide. With a share of 1.5 the label would start at 306, so its width is held at 0.
    m_valueLabel->setGeometry(labelLeft, 0, qMax(0, width() - labelLeft), height());
}
