#include "HomeItemCell.h"

#include "ui/CollectionView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>

const QColor HomeItemCell::kHairlineColor(231, 231, 231);

HomeItemCell::HomeItemCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent)
{
    setBackgroundColor(Qt::white);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("homeItemTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(Fonts::systemFont(Screen::scaled(13)));
    m_titleLabel->setStyleSheet(QStringLiteral("color: rgb(57, 57, 74); background: transparent;"));
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_iconImageView = new QLabel(this);
    m_iconImageView->setObjectName(QStringLiteral("homeItemIcon"));
    m_iconImageView->setAlignment(Qt::AlignCenter);
    m_iconImageView->setStyleSheet(QStringLiteral("background: transparent;"));
    m_iconImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HomeItemCell::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    setAccessibleName(title);
    layoutBox();
}

void HomeItemCell::setIcon(const QPixmap &icon)
{
    m_iconImageView->setPixmap(icon);
    layoutBox();
}

void HomeItemCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    layoutBox();
}

QRectF HomeItemCell::localFrame() const
{
    return ExactPlacement::drawnRect(this);
}

void HomeItemCell::layoutBox()
{
    // The box is centred on the cell and 75 high; the icon hangs from its top, the title stands on
    // its bottom, both centred across.
    const QRectF cell = localFrame();
    const qreal boxTop = cell.center().y() - kBoxHeight / 2;
    const QPixmap icon = m_iconImageView->pixmap();
    const QSize title = m_titleLabel->sizeHint();
    QSizeF iconSize = icon.isNull() ? QSizeF(0, 0) : icon.deviceIndependentSize();
    // An icon too tall to leave the title its room in the box is drawn smaller.
    const qreal room = kBoxHeight - title.height() - 4;
    if (iconSize.height() > room && room > 0)
        iconSize = iconSize.scaled(QSizeF(iconSize.width(), room), Qt::KeepAspectRatio);
    m_iconImageView->setScaledContents(true);
    ExactPlacement::placeDrawingAt(m_iconImageView, QRectF(cell.center().x() - iconSize.width() / 2, boxTop,
                                                           iconSize.width(), iconSize.height()));
    ExactPlacement::placeDrawingAt(m_titleLabel, QRectF(cell.center().x() - title.width() / 2.0,
                                                        boxTop + kBoxHeight - title.height(), title.width(), title.height()));
}

void HomeItemCell::paintEvent(QPaintEvent *event)
{
    CollectionViewCell::paintEvent(event);
    QPainter painter(this);
    const QRectF cell = localFrame();
    // Along the bottom, to 1 point past the right edge (the neighbour's hairline meets it).
    painter.fillRect(QRectF(cell.left(), cell.bottom() - 0.5, cell.width() + 1, 0.5), kHairlineColor);
    // Each cell's left hairline, 15 shorter than the cell and centred, lies half a point left of its
    // edge: in the neighbour on the left, which paints it at its own right edge (the first column's
    // lies off screen).
    const CollectionView *grid = collectionView();
    if (grid && frame().right() < grid->width() - 1) {
        const qreal h = qMax<qreal>(0, cell.height() - 15);
        painter.fillRect(QRectF(cell.right() - 0.5, cell.center().y() - h / 2, 0.5, h), kHairlineColor);
    }
}
