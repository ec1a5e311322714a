/*
 * Builds a school row's child views once and fills them for the school to show. The constructor
 * sets what stays the same: fonts, colours, the button's style and its connection. setSchool sets
 * frames, texts, logo and chips, and clears what an earlier call left, so the same cell can be
 * filled again. The row index travels in the button's "tag" property from setSchool to the click
 * handler, which emits it.
 */
#include "DreamSchoolCell.h"

#include "Model/SchoolInfo.h"
#include "View/SchoolTagLabel.h"
#include "View/CircularPicture.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
#include "View/Form/PlacedLabel.h"
#include "View/RuleView.h"
#include "foundation/Strings.h"
#include "ui/AccessibleTraits.h"
#include "ui/Fonts.h"
#include "ui/ImageLoader.h"
#include "ui/Images.h"

#include <QLabel>
#include <QPushButton>

DreamSchoolCell::DreamSchoolCell(QWidget *parent) : TableViewCell(QStringLiteral("DreamSchoolCell"), parent)
{
    setSelectionStyle(SelectionStyle::None);
    setSeparatorInset(-1);
    // The logo's top lies on a half point (16.5): the view draws it exactly in its frame.
    m_logo = new ExactImageView(QPixmap(), this);
    AccessibleTraits::setDecorative(m_logo);
    // The name and the chance line sit on half points (18.5 and 44.5 from the row's top).
    m_name = new PlacedLabel(this);
    m_name->setFont(Fonts::systemFont(14));
    m_name->setTextColor(QColor(30, 30, 30));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_chance = new PlacedLabel(this);
    m_chance->setFont(Fonts::systemFont(10));
    m_chance->setTextColor(QColor(181, 181, 181));
    m_chance->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tags = new QWidget(this);
    m_button = new QPushButton(Strings::localized(QStringLiteral("set_dream_school")), this);
    m_button->setObjectName(QStringLiteral("dreamSchoolSetButton"));
    m_button->setFont(Fonts::systemFont(10));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setStyleSheet(QStringLiteral("QPushButton{color:white;background:rgb(0,170,240);border:none;border-radius:2px;}"
                                           "QPushButton:focus{background:rgb(0,120,190);}"));
    // The tag is read at the click, not when connecting, so a refilled cell reports its current
    // row. The number carries the offset kFirstButtonTag: row 3 emits 13.
    connect(m_button, &QPushButton::clicked, this, [this] { emit setDreamSchoolClicked(m_button->property("tag").toInt()); });
    m_separator = new RuleView(QRectF(), QColor(240, 240, 240), this);
    AccessibleTraits::setDecorative(m_separator);
}

QString DreamSchoolCell::chanceText(double safeRatio)
{
    // safeRatio is a share of 1: 0.85 reads as 85%, without decimals.
    return Strings::format(QStringLiteral("%@ %.0f%%"), {Strings::localized(QStringLiteral("select_enroll_rate")), safeRatio * 100});
}

void DreamSchoolCell::setSchool(const SchoolInfo &school, int row, bool withChance, int width)
{
    const QString name = school.schName.value_or(QString());
    m_logo->setFrame(QRectF(10, 16.5, 60, 60));
    // Blanked first, so that a refilled cell does not keep the previous school's logo while the
    // new one loads.
    m_logo->setImage(QPixmap());
    ExactImageView *logo = m_logo;
    // The size callback reads the logo's frame, so the frame is set before this. It answers in
    // device pixels: 60 by 60 points at a ratio of 2 give 120 by 120. A null picture leaves the
    // logo blank.
    ImageLoader::loadImage(
        logo, school.schLogo.value_or(QString()), QPixmap(), [logo] { return (logo->frame().size() * logo->devicePixelRatio()).toSize(); },
        [logo](const QPixmap &image) { logo->setImage(image.isNull() ? QPixmap() : CircularPicture::of(image)); });
    // Ends at width - 100, which leaves 16 free before the button at width - 84.
    m_name->setFrame(QRectF(79, 18.5, width - 179, 20));
    m_name->setText(name);
    m_chance->setVisible(withChance);
    m_chance->setFrame(QRectF(79, 44.5, width - 179, 15));
    m_chance->setText(withChance ? chanceText(school.safeRatio) : QString());

    // Deleted at once, not later, so that tagLabels() finds only the chips made below.
    qDeleteAll(m_tags->findChildren<QLabel *>(Qt::FindDirectChildrenOnly));
    QStringList tags{school.schRankName.value_or(QString())};
    if (school.is985)
        tags << QStringLiteral("985");
    if (school.is211)
        tags << QStringLiteral("211");
    tags << school.schType.value_or(QString());
    // The chips' row lies on a half point: the row covers the points around it, the chips paint there.
    const QRectF chipRow(79, withChance ? 72.5 : 51.5, width - 79 - 90, 15);
    m_tags->setGeometry(chipRow.toAlignedRect());
    // The aligned row starts on a whole point: 72.5 to 87.5 becomes 72 to 88, so the chips stand
    // 0.5 down inside it.
    const qreal chipTop = chipRow.top() - m_tags->y();
    int x = 0;
    for (const QString &tag : std::as_const(tags)) {
        if (tag.isEmpty())
            continue;
        auto *chip = SchoolTagLabel::initWithFrame(QRect(x, 0, 0, 15), tag, m_tags);
        ExactPlacement::place(chip, QRectF(x, chipTop, chip->width(), 15));
        chip->show();
        // right() is inclusive, hence the + 1 before the gap of 5. An empty tag is skipped above
        // and takes no room; chips that run past the row's end are clipped by m_tags.
        x = chip->geometry().right() + 1 + 5;
    }

    m_button->setGeometry(width - 84, 30, 74, 32);
    m_button->setProperty("tag", row + kFirstButtonTag);
    // The buttons show the same text in each row, so the accessible name adds the school's name to
    // tell them apart.
    m_button->setAccessibleName(Strings::localizedFormat(QStringLiteral("set_dream_school_button"), {name}));
    m_separator->setFrame(QRectF(10, 92.5, width - 20, 0.5));
    setAccessibleName(withChance ? name + QLatin1Char(' ') + m_chance->text() : name);
}

QList<QLabel *> DreamSchoolCell::tagLabels() const
{
    return m_tags->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
}
