#include "HomeIconTextButton.h"

#include "Util/ToolsUtil.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

namespace {
constexpr qreal kIconLeft = 8.5;
constexpr qreal kIconSide = 20;
constexpr qreal kLabelGap = 6;
constexpr qreal kArrowGap = 5;
} // namespace

HomeIconTextButton::HomeIconTextButton(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
}

void HomeIconTextButton::setLabelTitle(const QString &title)
{
    m_labelTitle = title;
    if (m_textLabel)
        m_textLabel->setText(title);
    setAccessibleName(title);
}

void HomeIconTextButton::setIcon(const QPixmap &icon)
{
    m_icon = icon;
    if (m_iconView)
        m_iconView->setImage(icon);
}

void HomeIconTextButton::loadSubviews()
{
    setStyleSheet(QStringLiteral("HomeIconTextButton{background:white;border:none;border-radius:4px;}"
                                 "HomeIconTextButton:focus{background:rgb(235,246,253);}"));
    // The icon, the title and the arrow are placed in points that may fall between pixels (the icon
    // 8.5 from the edge), and drawn there.
    m_iconView = new ExactImageView(m_icon, this);
    AccessibleTraits::setDecorative(m_iconView);

    const QFont font = Fonts::systemFont(12);
    m_textLabel = new PlacedLabel(this);
    m_textLabel->setText(m_labelTitle);
    m_textLabel->setFont(font);
    m_textLabel->setTextColor(QColor(30, 30, 30));
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_textLabel->setStyleSheet(QStringLiteral("color:rgb(30,30,30);background:transparent;"));
    // Measured once: a title set later keeps this width.
    m_labelWidth = ToolsUtil::getTextRect(m_labelTitle, QSizeF(320, 1e6), font).width() + 5;
    AccessibleTraits::setDecorative(m_textLabel);

    m_arrowView = new ExactImageView(Images::named(QStringLiteral("right_grey")), this);
    AccessibleTraits::setDecorative(m_arrowView);

    for (QWidget *part : std::initializer_list<QWidget *>{m_iconView, m_textLabel, m_arrowView}) {
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
        part->show();
    }
    layoutSubviews();
}

void HomeIconTextButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    layoutSubviews();
}

void HomeIconTextButton::layoutSubviews()
{
    if (!m_iconView)
        return;
    const qreal mid = height() / 2.0;
    m_iconView->setFrame(QRectF(kIconLeft, mid - kIconSide / 2, kIconSide, kIconSide));
    const qreal labelHeight = m_textLabel->sizeHint().height();
    const QRectF label(kIconLeft + kIconSide + kLabelGap, mid - labelHeight / 2, m_labelWidth, labelHeight);
    m_textLabel->setFrame(label);
    const QSizeF arrow = m_arrowView->image().deviceIndependentSize();
    m_arrowView->setFrame(QRectF(label.right() + kArrowGap, mid - arrow.height() / 2, arrow.width(), arrow.height()));
}
