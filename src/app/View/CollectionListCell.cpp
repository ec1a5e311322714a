#include "CollectionListCell.h"

#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kCardHeight = 75;
} // namespace

CollectionListCell::CollectionListCell(QWidget *parent)
    : SwipeDeleteCell(QStringLiteral("CellId"), QStringLiteral("collect_delete"), Fonts::systemFont(15), parent)
{

    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("collectCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    m_card->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_card->setStyleSheet(QStringLiteral("#collectCard { background: white; border: 0.5px solid rgb(238,238,238); }"));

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
    m_arrow = new QLabel(m_card);
    m_arrow->setPixmap(Images::named(QStringLiteral("right_grey")));
    m_arrow->setStyleSheet(QStringLiteral("background: transparent;"));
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
    deleteButton()->setGeometry(width() - kDeleteWidth, 0, kDeleteWidth, kCardHeight);
    deleteButton()->setVisible(isSwiped());
    const int w = m_card->width();
    const int h = height() > 0 ? height() : 80;
    int left = 16.5;
    if (m_hasLogo) {
        m_logo->setGeometry(16, (h - 44) / 2, 44, 44);
        left = m_logo->geometry().right() + 1 + 10;
    }
    m_title->setGeometry(left, 16, qMax(0, w - 30 - left), 22);
    const QSizeF detailSize = m_detail->sizeThatFits(w);
    const int lineHeight = qMax(18, int(detailSize.height() + 0.5));
    m_detail->setGeometry(left, h - 18 - lineHeight, m_second->isVisibleTo(this) ? int(detailSize.width()) + 2 : qMax(0, w - 30 - left),
                          lineHeight);
    if (m_second->isVisibleTo(this)) {
        const QSizeF s = m_second->sizeThatFits(w);
        m_second->setGeometry(m_detail->geometry().right() + 1 + 22, h - 18 - lineHeight, int(s.width()) + 2, lineHeight);
    }
    const QSize arrow = m_arrow->pixmap().deviceIndependentSize().toSize();
    m_arrow->setGeometry(w - 20 - arrow.width(), (h - arrow.height()) / 2, arrow.width(), arrow.height());
}
