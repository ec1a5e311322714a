/*
 * Draws a section bar whose background and marker are painted, while its title is a child label.
 * The owner sets the title first and then calls loadSubviews(), which fills the label and places
 * it.
 */
#include "SelectHeaderView.h"

#include "Util/ToolsUtil.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"

#include <QLabel>
#include <QPainter>

namespace {
constexpr qreal kMarkerLeft = 20;
constexpr QSizeF kMarkerSize(2, 12);
constexpr qreal kTitleGap = 8;
} // namespace

SelectHeaderView::SelectHeaderView(QWidget *parent) : BaseCustomView(parent) {}

void SelectHeaderView::loadSubviews()
{
    if (!titleLabel)
        titleLabel = new QLabel(this);
    titleLabel->setFont(Fonts::systemFont(12));
    QPalette pal = titleLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(30, 30, 30));
    titleLabel->setPalette(pal);
    titleLabel->setText(title);
    titleLabel->show();
    // The handler ignores its event, so it can be called directly; a new title needs a new label
    // width even when the bar keeps its size.
    resizeEvent(nullptr);
}

void SelectHeaderView::resizeEvent(QResizeEvent *)
{
    // A resize may come before loadSubviews() has made the label.
    if (!titleLabel)
        return;
    const QRectF measured = ToolsUtil::getTextRect(title, QSizeF(320, 1e6), Fonts::systemFont(12));
    titleLabel->setGeometry(int(kMarkerLeft + kMarkerSize.width() + kTitleGap), 0, qCeil(measured.width()),
                            height());
}

void SelectHeaderView::paintEvent(QPaintEvent *)
{
    // Painted in its exact frame (a header may stand at a half point); the title, centred in the
    // whole points around it, shares its middle.
    const QRectF drawn = ExactPlacement::drawnRect(this);
    QPainter painter(this);
    painter.fillRect(drawn, QColor(246, 246, 246));
    // In a bar drawn from 0 to 27 the marker runs from 7.5 to 19.5.
    painter.fillRect(QRectF(QPointF(kMarkerLeft, drawn.center().y() - kMarkerSize.height() / 2), kMarkerSize),
                     QColor(0, 170, 240));
}
