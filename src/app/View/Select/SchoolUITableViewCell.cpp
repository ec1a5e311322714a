#include "SchoolUITableViewCell.h"

#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "View/SchoolTagLabel.h"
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
    if (!schoolInfo || m_nameLabel)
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
    m_nameLabel = new RichTextLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setBaseFont(Fonts::systemFont(14));
    m_nameLabel->setBaseTextColor(QColor(30, 30, 30));
    m_nameLabel->setNumberOfLines(0);
    m_nameLabel->setMarkup(nameMarkup(name, rank));
    const int nameWidth = qMax(1, w - 194);
    const QRectF measured = ToolsUtil::getTextRect(QStringLiteral("%1 %2").arg(name, rank), QSizeF(nameWidth, 100000),
                                                   m_nameLabel->baseFont());
    m_nameLabel->setGeometry(79, 18, nameWidth, int(std::ceil(measured.height())) + 10);

    QStringList tags;
    tags << school.schLoc.value_or(QString());
    if (school.is985)
        tags << QStringLiteral("985");
    if (school.is211)
        tags << QStringLiteral("211");
    tags << school.schType.value_or(QString());
    int x = m_nameLabel->x();
    // Under the name; a name of two lines would push the chips out of the 85-point row, so they stay
    // inside it.
    const int y = qMin(m_nameLabel->geometry().bottom() + 1 + 8, 85 - 15 - 6);
    for (const QString &tag : std::as_const(tags)) {
        if (tag.isEmpty())
            continue;
        SchoolTagLabel *chip = SchoolTagLabel::initWithFrame(QRect(x, y, 0, 15), tag, this);
        chip->setObjectName(QStringLiteral("schoolTag"));
        m_tags.append(chip);
        x = chip->geometry().right() + 1 + 5;
    }
}

QStringList SchoolUITableViewCell::tagTexts() const
{
    QStringList out;
    for (const QLabel *tag : m_tags)
        out << tag->text();
    return out;
}

void SchoolUITableViewCell::paintEvent(QPaintEvent *event)
{
    TableViewCell::paintEvent(event);
    QPainter p(this);
    p.fillRect(QRectF(10, height() - 0.5, width() - 20, 0.5), QColor(240, 240, 240));
}
