#include "MajorCatalogueHeaderView.h"

#include "ClearButton.h"
#include "HairlineBorder.h"
#include "ui/Animations.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

MajorCatalogueHeaderView::MajorCatalogueHeaderView(const QString &title, bool open, int width, QWidget *parent)
    : QWidget(parent), m_label(new QLabel(this)), m_button(new ClearButton(this))
{
    resize(width, int(kHeight));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_label->setTextFormat(Qt::PlainText);
    m_label->setText(title);
    m_label->setFont(Fonts::systemFont(16));
    PlainLabel::setColor(m_label, QColor(57, 57, 74));

    m_button->setObjectName(QStringLiteral("categoryButton"));

    // Built open, the arrow turns down from where a closed one points; a closed one stays as it is.
    if (!open)
        return;
    Animations::animateValue(this, 0, 90, 500, [this](qreal degrees) {
        m_arrowAngle = degrees;
        update(arrowRect().adjusted(-3, -3, 3, 3).toAlignedRect());
    });
}

QRectF MajorCatalogueHeaderView::arrowRect() const
{
    // 5.5 by 10, its left edge at 16, centred in the band's height.
    return QRectF(16, (kHeight - 10) / 2, 5.5, 10);
}

void MajorCatalogueHeaderView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(32, 0, std::max(0, width() - 20), int(kHeight));
    m_button->setGeometry(rect());
}

void MajorCatalogueHeaderView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The edge, inside the band's edges, under nothing: the title stands well inside it.
    HairlineBorder::paint(p, ExactPlacement::drawnRect(this), QColor(238, 238, 238));
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF arrow = arrowRect();
    p.translate(arrow.center());
    p.rotate(m_arrowAngle);
    p.drawPixmap(QRectF(-arrow.width() / 2, -arrow.height() / 2, arrow.width(), arrow.height()), Images::named(arrowName()), QRectF());
}
