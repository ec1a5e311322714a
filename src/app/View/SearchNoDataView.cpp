#include "SearchNoDataView.h"

#include "ui/ExactPlacement.h"

#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/Screen.h"

#include <QPainter>

namespace {
constexpr qreal kTextTop = 10;
constexpr qreal kTextHeight = 50;
const QString kImageName = QStringLiteral("icon_search_empty");
} // namespace

SearchNoDataView::SearchNoDataView(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(Strings::localized(QStringLiteral("search_alert_no_result")));
}

QRectF SearchNoDataView::imageRect()
{
    const QSizeF image = Images::named(kImageName).deviceIndependentSize();
    const qreal w = Screen::width();
    const qreal h = Screen::height();
    return QRectF(QPointF(w / 3 - image.width(), h / 4), image);
}

QRectF SearchNoDataView::textRect()
{
    const QRectF image = imageRect();
    const qreal x0 = image.x();
    return QRectF(2 * x0 + image.width(), image.y() + kTextTop, Screen::width() - 3 * x0 - image.width(),
                  kTextHeight);
}

void SearchNoDataView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Placed at a half point, the view is drawn from there.
    const QRectF frame = ExactPlacement::drawnRect(this);
    p.fillRect(frame, Qt::white);
    p.translate(frame.topLeft());
    p.drawPixmap(imageRect().topLeft(), Images::named(kImageName));
    p.setFont(Fonts::systemFont(15));
    p.setPen(QColor(128, 128, 128));
    // The sentence takes three lines at phone width, more than the box's 50: it runs on below rather
    // than lose its last line.
    p.drawText(textRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip,
               Strings::localized(QStringLiteral("search_alert_no_result")));
}
