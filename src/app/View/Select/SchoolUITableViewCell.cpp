#include "SchoolUITableViewCell.h"

#include "CommonPieView.h"
#include "Model/SchoolInfo.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "View/HairlineBorder.h"
#include "View/MeasuredLabelText.h"
#include "View/SchoolTagLabel.h"
#include "ui/ImageLoader.h"
#include "ui/KeptEntries.h"
#include "ui/RichTextLabel.h"
#include "ui/Screen.h"

#include <QPainter>
#include <QPointer>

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

const QRectF kSchoolLogoRect(10, 16.5, 60, 60);
const QColor kSchoolLineGrey(240, 240, 240);

// A name's markup read into the text drawn, once for the program: the same schools' rows are made
// again at each open of the list, and with the text its laid-out lines come along.
AttributedString readName(const QString &markup)
{
    struct Read
    {
        QString markup;
        AttributedString text;
    };
    static auto &kept = *new KeptEntries<Read>(64);
    const size_t hash = qHash(markup);
    if (auto read = kept.find(hash, [&](const Read &r) { return r.markup == markup; }))
        return read->text;
    const AttributedString text = RichTextLabel::parse(markup, Fonts::systemFont(14), QColor(30, 30, 30));
    kept.keep(hash, std::make_shared<const Read>(Read{markup, text}));
    return text;
}

} // namespace

void SchoolUITableViewCell::loadSubviews()
{
    if (!schoolInfo)
        return;
    const SchoolInfo &school = *schoolInfo;
    const int w = Screen::width();

    // The logo, when it comes, is painted by the row at its half-point place under its hairline frame.
    m_logo = QPixmap();
    QPointer<SchoolUITableViewCell> self(this);
    ImageLoader::loadImage(
        this, school.schLogo.value_or(QString()), QPixmap(), [] { return (kSchoolLogoRect.size() * 2).toSize(); },
        [self](const QPixmap &image) {
            if (!self)
                return;
            self->m_logo = image;
            self->update(kSchoolLogoRect.toAlignedRect());
        });
    m_tags.clear();

    const QString name = school.schName.value_or(QString());
    const QString rank = school.schRankName.value_or(QString());
    const QFont nameFont = Fonts::systemFont(14);
    m_name = readName(nameMarkup(name, rank));
    const int nameWidth = qMax(1, w - 194);
    const QSizeF measured = MeasuredLabelText::textRectSize(nameFont, QStringLiteral("%1 %2").arg(name, rank), nameWidth);
    m_nameRect = QRectF(79, 18.5, nameWidth, std::ceil(measured.height()) + 10);

    QStringList tags;
    tags << school.schLoc.value_or(QString());
    if (school.is985)
        tags << QStringLiteral("985");
    if (school.is211)
        tags << QStringLiteral("211");
    tags << school.schType.value_or(QString());
    qreal x = m_nameRect.x();
    // 8.5 under the name; a name of two lines would push the chips out of the 85-point row, so they
    // stay inside it. Each chip is as wide as its text plus 20 points.
    const qreal y = qMin(m_nameRect.bottom() + 8.5, 85.0 - 15 - 6);
    for (const QString &tag : std::as_const(tags)) {
        if (tag.isEmpty())
            continue;
        // Whole points: the name's box and the gap under it add up to whole points.
        const QRect chip = QRectF(x, y, SchoolTagLabel::widthFor(tag, 15), 15).toRect();
        m_tags.append({tag, chip});
        x = chip.x() + chip.width() + 5;
    }
    update();
}

QRectF SchoolUITableViewCell::logoRect()
{
    return kSchoolLogoRect;
}

void SchoolUITableViewCell::setAdmission(double percentage, const QString &text)
{
    const int x = Screen::width() - 80;
    if (!m_pieView) {
        m_pieView = new CommonPieView(this);
        m_pieView->setObjectName(QStringLiteral("pieView"));
        m_pieView->setGeometry(x, 20, 50, 50);
        m_caption = Strings::localized("select_enroll_rate");
    }
    m_pieView->setPercentage(percentage);
    // Painted by the pie: a label in every row's pie was a widget more to make, polish and paint.
    m_pieView->setText(text, Fonts::systemFont(18), QColor(0, 170, 240));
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
    m_name.draw(&p, m_nameRect, Qt::AlignLeft | Qt::AlignVCenter);
    for (const Tag &tag : std::as_const(m_tags))
        SchoolTagLabel::paint(p, tag.rect, tag.text);
    p.fillRect(QRectF(10, height() - 0.5, width() - 20, 0.5), kSchoolLineGrey);
    if (!m_logo.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(kSchoolLogoRect, m_logo, QRectF(m_logo.rect()));
    }
    HairlineBorder::paint(p, kSchoolLogoRect, kSchoolLineGrey);
    if (!m_caption.isEmpty()) {
        p.setFont(Fonts::systemFont(10));
        p.setPen(QColor(181, 181, 181));
        m_captionLine.draw(p, captionRect(), Qt::AlignCenter, m_caption);
    }
}
