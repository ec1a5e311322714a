#include "SchoolUITableViewCell.h"

#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/RichTextLabel.h"
#include "ui/Screen.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

SchoolUITableViewCell::SchoolUITableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
}

QString SchoolUITableViewCell::nameMarkup(const QString &schName, const QString &schRankName)
{
    // Texts from the server are escaped; only our own tag is markup.
    return RichTextLabel::escape(schName) + QStringLiteral(" <font size=10 color=#00aaf0>")
         + RichTextLabel::escape(schRankName) + QStringLiteral("</font>");
}

void SchoolUITableViewCell::loadSubviews()
{
    if (!schoolInfo || m_iconImageView)
        return;
    const SchoolInfo &school = *schoolInfo;
    const int w = Screen::width();

    m_iconImageView = new QLabel(this);
    m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
    m_iconImageView->setGeometry(10, 16, 60, 60);
    m_iconImageView->setScaledContents(true);
    m_iconImageView->setStyleSheet(QStringLiteral("border: 0.5px solid rgb(240,240,240);"));
    AccessibleTraits::setDecorative(m_iconImageView);
    ImageLoader::setImageWithURL(m_iconImageView, school.schLogo.value_or(QString()), QPixmap());

    const QString name = school.schName.value_or(QString());
    const QString rank = school.schRankName.value_or(QString());
    const QFont nameFont = Fonts::systemFont(14);
    m_name = RichTextLabel::parse(nameMarkup(name, rank), nameFont, QColor(30, 30, 30));
    const int nameWidth = qMax(1, w - 194);
    const QRectF measured = ToolsUtil::getTextRect(QStringLiteral("%1 %2").arg(name, rank), QSizeF(nameWidth, 100000), nameFont);
    m_nameRect = QRect(79, 18, nameWidth, int(std::ceil(measured.height())) + 10);

    QStringList tags;
    tags << school.schLoc.value_or(QString());
    if (school.is985)
        tags << QStringLiteral("985");
    if (school.is211)
        tags << QStringLiteral("211");
    tags << school.schType.value_or(QString());
    int x = m_nameRect.x();
    // Under the name; a name of two lines would push the chips out of the 85-point row, so they stay
    // inside it. Each chip is as wide as its text plus 20 points.
    const int y = qMin(m_nameRect.bottom() + 1 + 8, 85 - 15 - 6);
    const QFont tagFont = Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12);
    for (const QString &tag : std::as_const(tags)) {
        if (tag.isEmpty())
            continue;
        const QRectF textRect = ToolsUtil::getTextRect(tag, QSizeF(320, 15), tagFont);
        const QRect chip(x, y, int(std::ceil(textRect.width())) + 20, 15);
        m_tags.append({tag, chip});
        x = chip.right() + 1 + 5;
    }
    update();
}

QStringList SchoolUITableViewCell::tagTexts() const
{
    QStringList out;
    for (const Tag &tag : m_tags)
        out << tag.text;
    return out;
}

QList<QRect> SchoolUITableViewCell::tagRects() const
{
    QList<QRect> out;
    for (const Tag &tag : m_tags)
        out << tag.rect;
    return out;
}

void SchoolUITableViewCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    m_name.draw(&p, QRectF(m_nameRect), Qt::AlignLeft | Qt::AlignVCenter);
    if (!m_tags.isEmpty()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 12));
        for (const Tag &tag : std::as_const(m_tags)) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(246, 246, 246));
            p.drawRoundedRect(QRectF(tag.rect), 4, 4);
            p.setPen(QColor(102, 102, 118));
            p.drawText(tag.rect, Qt::AlignCenter, tag.text);
        }
        p.setRenderHint(QPainter::Antialiasing, false);
    }
    p.fillRect(QRectF(10, height() - 0.5, width() - 20, 0.5), QColor(240, 240, 240));
}
