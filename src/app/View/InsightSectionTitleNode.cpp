#include "InsightSectionTitleNode.h"

#include "ClearButton.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kPanelTop = 5;
// The badge's title stands this far in from its picture's left edge (the picture's point).
constexpr int kBadgeTitleInset = 8;
}

QPair<QString, QString> InsightSectionTitleNode::badgeFor(const QString &analyseLevel)
{
    if (analyseLevel == QLatin1String("unknown"))
        return {QStringLiteral("pay_gray"), QStringLiteral("schmaj_insight_unknow")};
    if (analyseLevel == QLatin1String("careful"))
        return {QStringLiteral("pay_red"), QStringLiteral("schmaj_insight_careful")};
    if (analyseLevel == QLatin1String("consider"))
        return {QStringLiteral("pay_blue"), QStringLiteral("schmaj_insight_consider")};
    if (analyseLevel == QLatin1String("recommend"))
        return {QStringLiteral("pay_green"), QStringLiteral("schmaj_insight_recommend")};
    return {};
}

InsightSectionTitleNode::InsightSectionTitleNode(const QString &analyseLevel, QWidget *parent)
    : CellNode(parent), m_title(new QLabel(this)), m_badge(new ClearButton(this))
{
    setPreferredHeight(kHeight);
    const QString title = Strings::localized(QStringLiteral("schmaj_insight"));
    // Our own title and our own image; nothing from the server goes into this markup.
    m_title->setTextFormat(Qt::RichText);
    m_title->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 15));
    // Its colour through the palette: a style sheet would send the band's polish through the sheet machinery.
    PlainLabel::setColor(m_title, QColor(30, 30, 30));
    m_title->setText(title.toHtmlEscaped() + QStringLiteral(" <img src=\":/images/v.svg\" width=\"14\" height=\"14\">"));
    setAccessibleName(title);

    const auto [image, key] = badgeFor(analyseLevel);
    // The band paints the badge under its button, which reads as the advice: a style sheet with the
    // picture as its border image sent the band through the style-sheet machinery at every polish and paint.
    m_badge->setObjectName(QStringLiteral("insightBadge"));
    m_badge->setFocusPolicy(Qt::NoFocus);
    m_badge->unsetCursor();
    m_badge->setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 13));
    m_badge->setVisible(!image.isEmpty());
    if (!image.isEmpty()) {
        m_badge->setText(Strings::localized(key));
        m_badgePicture = QStringLiteral(":/images/%1.svg").arg(image);
    }
}

void InsightSectionTitleNode::layout()
{
    m_title->setGeometry(5 + 16, kPanelTop, width() - 21, height() - kPanelTop);
    // Placed in the panel's own frame, which starts 5 in from the band's left.
    m_badge->setGeometry(5 + width() - 99, kPanelTop + 10, 84, 25);
}

void InsightSectionTitleNode::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(246, 246, 246));
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(220, 220, 220), 0.5));
    p.setBrush(Qt::white);
    // Inset 5 on both sides, from the gap down to the band's bottom, rounded at all four corners.
    p.drawRoundedRect(QRectF(5.25, kPanelTop + 0.25, width() - 10.5, height() - kPanelTop - 0.5), 5, 5);
    if (m_badgePicture.isEmpty() || m_badge->isHidden())
        return;
    // The picture at its own size stretched over the badge, smoothly, and the title centred right of
    // its point, in white.
    const QRect badge = m_badge->geometry();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(badge, QPixmap(m_badgePicture));
    p.setFont(m_badge->font());
    p.setPen(Qt::white);
    p.drawText(badge.adjusted(kBadgeTitleInset, 0, 0, 0), Qt::AlignCenter | Qt::TextShowMnemonic, m_badge->text());
}
