#include "HomeItemCell.h"

#include "MeasuredLabelText.h"
#include "ScaledPictures.h"

#include "ui/CollectionView.h"
#include "ui/ExactPlacement.h"
#include "ui/Fonts.h"
#include "ui/KeptTextLine.h"
#include "ui/Screen.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

const QColor HomeItemCell::kHairlineColor(231, 231, 231);
const QColor HomeItemCell::kTitleColor(57, 57, 74);

namespace {

// Where a drawing meant for `at` is put down: on the whole point nearest (a half point's goes to the
// one before) and moved from there by the rest, rounded to device pixels, as a view placed there
// draws, so nothing is smoothed across pixels.
QPointF putDown(const QPointF &at, qreal ratio)
{
    const auto one = [ratio](qreal v) {
        const qreal whole = std::ceil(v - 0.5);
        return whole + std::floor((v - whole) * ratio + 0.5) / ratio;
    };
    return {one(at.x()), one(at.y())};
}

} // namespace

HomeItemCell::HomeItemCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent)
    , m_titleFont(Fonts::systemFont(Screen::scaled(13)))
    , m_titleLine(std::make_unique<KeptTextLine>())
{
    setBackgroundColor(Qt::white);
}

HomeItemCell::~HomeItemCell() = default;

int HomeItemCell::titleShapings() const
{
    return m_titleLine->shapings();
}

void HomeItemCell::setTitle(const QString &title)
{
    m_title = title;
    // The title's natural box, as a label of it measures itself.
    m_titleSize = title.isEmpty() ? QSize(0, QFontMetrics(m_titleFont).height())
                                  : MeasuredLabelText::size(m_titleFont, title);
    setAccessibleName(title);
    layoutBox();
}

void HomeItemCell::setIcon(const QPixmap &icon)
{
    m_icon = icon;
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
    // its bottom, both centred across, each at its size in whole points.
    const QRectF cell = localFrame();
    const qreal boxTop = cell.center().y() - kBoxHeight / 2;
    QSizeF iconSize = m_icon.isNull() ? QSizeF(0, 0) : m_icon.deviceIndependentSize();
    // An icon too tall to leave the title its room in the box is drawn smaller.
    const qreal room = kBoxHeight - m_titleSize.height() - 4;
    if (iconSize.height() > room && room > 0)
        iconSize = iconSize.scaled(QSizeF(iconSize.width(), room), Qt::KeepAspectRatio);
    m_iconFrame = QRectF(QPointF(cell.center().x() - iconSize.width() / 2, boxTop), QSizeF(iconSize.toSize()));
    m_titleFrame = QRectF(QPointF(cell.center().x() - m_titleSize.width() / 2.0, boxTop + kBoxHeight - m_titleSize.height()),
                          QSizeF(m_titleSize));
    update();
}

void HomeItemCell::paintEvent(QPaintEvent *event)
{
    CollectionViewCell::paintEvent(event);
    QPainter painter(this);
    const qreal ratio = painter.device()->devicePixelRatioF();
    if (!m_icon.isNull() && !m_iconFrame.isEmpty()) {
        // Scaled smoothly to its frame's pixels, then put down pixel for pixel.
        const QSize pixels = (m_iconFrame.size() * ratio).toSize();
        painter.drawPixmap(putDown(m_iconFrame.topLeft(), ratio), ScaledPictures::scaled(m_icon, pixels, ratio));
    }
    if (!m_title.isEmpty()) {
        painter.save();
        painter.translate(putDown(m_titleFrame.topLeft(), ratio));
        painter.setFont(m_titleFont);
        painter.setPen(kTitleColor);
        m_titleLine->draw(painter, QRect(QPoint(), m_titleSize), Qt::AlignCenter | Qt::TextForceLeftToRight, m_title);
        painter.restore();
    }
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
