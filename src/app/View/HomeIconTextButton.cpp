#include "HomeIconTextButton.h"

#include "Util/ToolsUtil.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QLabel>

#include <cmath>

namespace {
constexpr int kIconLeft = 9; // 8.5 points, on the whole-point grid
constexpr int kIconSide = 20;
constexpr int kLabelGap = 6;
constexpr int kArrowGap = 5;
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
        m_iconView->setPixmap(icon);
}

void HomeIconTextButton::loadSubviews()
{
    setStyleSheet(QStringLiteral("HomeIconTextButton{background:white;border:none;border-radius:4px;}"
                                 "HomeIconTextButton:focus{background:rgb(235,246,253);}"));
    m_iconView = new QLabel(this);
    m_iconView->setScaledContents(true);
    m_iconView->setPixmap(m_icon);
    AccessibleTraits::setDecorative(m_iconView);

    const QFont font = Fonts::systemFont(12);
    m_textLabel = new QLabel(m_labelTitle, this);
    m_textLabel->setFont(font);
    m_textLabel->setStyleSheet(QStringLiteral("color:rgb(30,30,30);background:transparent;"));
    // Measured once: a title set later keeps this width.
    m_labelWidth = int(std::ceil(ToolsUtil::getTextRect(m_labelTitle, QSizeF(320, 1e6), font).width() + 5));
    AccessibleTraits::setDecorative(m_textLabel);

    m_arrowView = new QLabel(this);
    m_arrowView->setPixmap(Images::named(QStringLiteral("right_grey")));
    m_arrowView->adjustSize();
    AccessibleTraits::setDecorative(m_arrowView);

    for (QLabel *label : {m_iconView, m_textLabel, m_arrowView}) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->show();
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
    const int mid = height() / 2;
    m_iconView->setGeometry(kIconLeft, mid - kIconSide / 2, kIconSide, kIconSide);
    const int labelHeight = m_textLabel->sizeHint().height();
    m_textLabel->setGeometry(m_iconView->geometry().right() + 1 + kLabelGap, mid - labelHeight / 2, m_labelWidth, labelHeight);
    m_arrowView->move(m_textLabel->geometry().right() + 1 + kArrowGap, mid - m_arrowView->height() / 2);
}
