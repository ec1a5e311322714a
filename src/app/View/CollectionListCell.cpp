#include "CollectionListCell.h"

#include "foundation/Strings.h"
#include "ui/AttributedLabel.h"
#include "ui/AttributedString.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {
constexpr int kDeleteWidth = 74;
constexpr int kSwipeDistance = 30;
constexpr int kCardHeight = 75;
} // namespace

CollectionListCell::CollectionListCell(QWidget *parent)
    : TableViewCell(QStringLiteral("CellId"), parent)
{
    setSelectionStyle(SelectionStyle::None);
    setSeparatorInset(-1);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(246, 246, 246));
    setPalette(p);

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

    m_delete = new QPushButton(Strings::localized(QStringLiteral("collect_delete")), this);
    m_delete->setFont(Fonts::systemFont(15));
    m_delete->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgb(255,59,48); border: none; }"));
    m_delete->setAccessibleName(Strings::localized(QStringLiteral("collect_delete")));
    m_delete->hide();
    connect(m_delete, &QPushButton::clicked, this, [this] { emit deleteRequested(this); });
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

bool CollectionListCell::isShowingDelete() const
{
    return m_swiped;
}

void CollectionListCell::setShowingDelete(bool show)
{
    m_swiped = show;
    layoutCard();
}

void CollectionListCell::layoutCard()
{
    const int shift = m_swiped ? kDeleteWidth : 0;
    m_card->setGeometry(-shift, 0, width(), kCardHeight);
    m_delete->setGeometry(width() - kDeleteWidth, 0, kDeleteWidth, kCardHeight);
    m_delete->setVisible(m_swiped);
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

void CollectionListCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutCard();
}

void CollectionListCell::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position();
    m_tracking = true;
    TableViewCell::mousePressEvent(event);
}

void CollectionListCell::mouseMoveEvent(QMouseEvent *event)
{
    if (m_tracking) {
        const qreal dx = event->position().x() - m_pressAt.x();
        if (dx < -kSwipeDistance && !m_swiped) {
            setShowingDelete(true);
            m_tracking = false;
            setHighlighted(false);
        } else if (dx > kSwipeDistance && m_swiped) {
            setShowingDelete(false);
            m_tracking = false;
        }
    }
    TableViewCell::mouseMoveEvent(event);
}

void CollectionListCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasTap = m_tracking;
    m_tracking = false;
    if (!wasTap) {
        // A swipe is no tap: the row is not opened.
        setHighlighted(false);
        event->accept();
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (m_swiped) {
        // A tap on a swiped card closes its delete button first.
        setShowingDelete(false);
        event->accept();
        return;
    }
    TableViewCell::mouseReleaseEvent(event);
}
