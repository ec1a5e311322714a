#include "CollectionListCell.h"

#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"
#include "View/ExactImageView.h"
#include "View/HairlineBorder.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kCardHeight = 75;
// The list lies 5.5 in from the screen's edges: its view starts at the whole point before, and the
// card (and all on it) starts half a point into the row.
constexpr qreal kCardInset = 0.5;
const QColor kCardBorder(238, 238, 238);
} // namespace

CollectionListCell::CollectionListCell(QWidget *parent)
    : SwipeDeleteCell(QStringLiteral("CellId"), QStringLiteral("collect_delete"), Fonts::systemFont(15), parent)
{

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("collectCard"));
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Painted here: white, edged with a hairline, at its half-point place.
    m_card->installEventFilter(this);

    m_logo = new QLabel(m_card);
    m_logo->setScaledContents(true);
    m_logo->hide();
    m_title = new QLabel(m_card);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(Fonts::systemFont(18));
    m_title->setStyleSheet(QStringLiteral("color: rgb(57,57,74); background: transparent;"));
    m_detail = new AttributedLabel(m_card);
    m_second = new AttributedLabel(m_card);
    m_second->hide();
    m_arrow = new ExactImageView(Images::named(QStringLiteral("right_grey")), m_card);
}

QRectF CollectionListCell::cardRect() const
{
    return QRectF(kCardInset, 0, m_card->width() - 2 * kCardInset, kCardHeight);
}

bool CollectionListCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_card && event->type() == QEvent::Paint) {
        QPainter p(m_card);
        const QRectF card = cardRect();
        p.fillRect(card, Qt::white);
        HairlineBorder::paint(p, card, kCardBorder);
        return true;
    }
    return SwipeDeleteCell::eventFilter(watched, event);
}

void CollectionListCell::deletePressed()
{
    emit deleteRequested(this);
}

void CollectionListCell::setLogoAddress(const QString &address)
{
    m_hasLogo = true;
    m_logo->show();
    if (!address.isEmpty())
        ImageLoader::setImageWithURL(m_logo, address, QPixmap());
    layoutCard();
}

void CollectionListCell::setTitle(const QString &title)
{
    m_title->setText(title);
    updateAccessibleName();
}

void CollectionListCell::setDetail(const AttributedString &detail)
{
    m_detail->setAttributedText(detail);
    updateAccessibleName();
    layoutCard();
}

void CollectionListCell::setSecondDetail(const AttributedString &detail)
{
    m_second->setAttributedText(detail);
    m_second->show();
    updateAccessibleName();
    layoutCard();
}

void CollectionListCell::setEmpty()
{
    m_hasLogo = false;
    m_logo->hide();
    m_title->clear();
    m_detail->setAttributedText(AttributedString());
    m_second->hide();
    m_arrow->hide();
    setAccessibleName(QString());
}

void CollectionListCell::updateAccessibleName()
{
    QStringList parts{m_title->text(), m_detail->text()};
    if (m_second->isVisibleTo(this))
        parts.append(m_second->text());
    parts.removeAll(QString());
    setAccessibleName(parts.join(QLatin1Char(' ')));
}

void CollectionListCell::layoutCard()
{
    const int shift = isSwiped() ? kDeleteWidth : 0;
    m_card->setGeometry(-shift, 0, width(), kCardHeight);
    placeDeleteButton(QRect(width() - kDeleteWidth, 0, kDeleteWidth, kCardHeight), isSwiped());
    // Places in the row's points, counted from the card's left edge half a point in: the texts and
    // the logo land on whole points, the card's right edge and the arrow on half points.
    const qreal w = m_card->width() - 2 * kCardInset;
    const int h = height() > 0 ? height() : 80;
    const auto x = [](qreal inCard) { return int(inCard + kCardInset); };
    qreal left = 16.5;
    if (m_hasLogo) {
        m_logo->setGeometry(x(16.5), (h - 44) / 2, 44, 44);
        left = 16.5 + 44 + 10;
    }
    const int textRight = x(w - 30);
    m_title->setGeometry(x(left), 16, qMax(0, textRight - x(left)), 22);
    const QSizeF detailSize = m_detail->sizeThatFits(int(w));
    const int lineHeight = qMax(18, int(detailSize.height() + 0.5));
    m_detail->setGeometry(x(left), h - 18 - lineHeight,
                          m_second->isVisibleTo(this) ? int(detailSize.width()) + 2 : qMax(0, textRight - x(left)), lineHeight);
    if (m_second->isVisibleTo(this)) {
        const QSizeF s = m_second->sizeThatFits(int(w));
        m_second->setGeometry(m_detail->geometry().right() + 1 + 22, h - 18 - lineHeight, int(s.width()) + 2, lineHeight);
    }
    // The arrow, 5.5 x 10, 20 before the card's right edge, centred in the row.
    m_arrow->setFrame(QRectF(kCardInset + w - 20 - 5.5, (h - 10) / 2.0, 5.5, 10));
}
