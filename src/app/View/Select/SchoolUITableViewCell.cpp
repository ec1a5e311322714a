#include "SchoolUITableViewCell.h"

#include "CommonPieView.h"
#include "Model/SchoolInfo.h"
#include "Util/ToolsUtil.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/PlainLabel.h"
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

namespace {

const QRect kSchoolLogoRect(10, 16, 60, 60);
const QColor kSchoolLineGrey(240, 240, 240);

} // namespace

void SchoolUITableViewCell::loadSubviews()
{
    if (!schoolInfo)
        return;
    const SchoolInfo &school = *schoolInfo;
    const int w = Screen::width();

    if (!m_iconImageView) {
        // The frame is painted by the row around the logo's place; the picture stands inside it.
        m_iconImageView = new QLabel(this);
        m_iconImageView->setObjectName(QStringLiteral("iconImageView"));
        m_iconImageView->setGeometry(kSchoolLogoRect.adjusted(1, 1, -1, -1));
        m_iconImageView->setScaledContents(true);
        AccessibleTraits::setDecorative(m_iconImageView);
    }
    ImageLoader::setImageWithURL(m_iconImageView, school.schLogo.value_or(QString()), QPixmap());
    m_tags.clear();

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

void SchoolUITableViewCell::setAdmission(double percentage, const QString &text)
{
    const int x = Screen::width() - 80;
    if (!m_pieView) {
        m_pieView = new CommonPieView(this);
        m_pieView->setObjectName(QStringLiteral("pieView"));
        m_pieView->setGeometry(x, 20, 50, 50);
        m_admissionLabel = PlainLabel::create(m_pieView, QString(), Fonts::systemFont(18), QColor(0, 170, 240));
        m_admissionLabel->setObjectName(QStringLiteral("admissionLabel"));
        m_admissionLabel->setGeometry(0, 0, 50, 50);
        m_admissionLabel->setAlignment(Qt::AlignCenter);
        m_caption = Strings::localized("select_enroll_rate");
    }
    m_pieView->setPercentage(percentage);
    m_admissionLabel->setText(text);
    update(captionRect());
}

QRect SchoolUITableViewCell::captionRect() const
{
    return QRect(Screen::width() - 80, 70, 50, 20);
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
    p.fillRect(QRectF(10, height() - 0.5, width() - 20, 0.5), kSchoolLineGrey);
    if (m_iconImageView) {
        const QRect r = kSchoolLogoRect;
        for (const QRect &edge : {QRect(r.left(), r.top(), r.width(), 1), QRect(r.left(), r.bottom(), r.width(), 1),
                                  QRect(r.left(), r.top(), 1, r.height()), QRect(r.right(), r.top(), 1, r.height())})
            p.fillRect(edge, kSchoolLineGrey);
    }
    if (!m_caption.isEmpty()) {
        p.setFont(Fonts::systemFont(10));
        p.setPen(QColor(181, 181, 181));
        p.drawText(captionRect(), Qt::AlignCenter, m_caption);
    }
}
