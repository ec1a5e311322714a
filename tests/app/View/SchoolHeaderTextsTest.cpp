// The school header's logo, name, tags and ranking, painted by one view: laid out, drawn and read by screen
// readers as the labels and the button that used to hold them.
#include "Util/ToolsUtil.h"
#include "View/SchoolHeaderTexts.h"
#include "ui/ChipLabel.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/PlainLabel.h"
#include <QAccessible>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

const QColor kHeaderBlue(0, 175, 240);
constexpr int kHeaderWidth = 375;

// The ranking as a flat button drew itself: its picture on the left, its title after it.
class RankingButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QRect textRect = rect();
        const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio());
        const QSize shown = (QSizeF(picture.size()) / picture.devicePixelRatio()).toSize();
        const QRect pictureRect(0, (height() - shown.height()) / 2, shown.width(), shown.height());
        painter.drawPixmap(pictureRect, picture);
        textRect.setLeft(pictureRect.right() + 1 + 4);
        painter.setFont(font());
        painter.setPen(Qt::white);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    }
};

ChipLabel *tagLabel(const QString &text, QWidget *parent)
{
    auto *label = new ChipLabel(parent);
    label->setText(text);
    label->setFont(SchoolHeaderTexts::tagFont());
    label->setTextColor(Qt::white);
    label->setChip(QColor(), Qt::white, 3, 4);
    label->adjustSize();
    return label;
}

// A logo with detail for smoothing to show: a gradient with a sharp edge.
QPixmap logoPicture(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, side, side);
    gradient.setColorAt(0, Qt::yellow);
    gradient.setColorAt(1, Qt::darkRed);
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(side / 3, 0, 9, side), Qt::black);
    return QPixmap::fromImage(image);
}

// The header as it was built of a label for the logo and each text and a button.
std::unique_ptr<QWidget> headerOfWidgets(const QString &name, const QStringList &tags, const QString &ranking, const QPixmap &logo)
{
    auto header = std::make_unique<QWidget>();
    header->resize(kHeaderWidth, 210);
    auto *logoLabel = new QLabel(header.get());
    logoLabel->setGeometry(20, 70, 80, 80);
    logoLabel->setScaledContents(true);
    logoLabel->setPixmap(logo);
    auto *nameLabel = new QLabel(header.get());
    nameLabel->setTextFormat(Qt::PlainText);
    nameLabel->setWordWrap(true);
    nameLabel->setFont(SchoolHeaderTexts::nameFont());
    PlainLabel::setColor(nameLabel, Qt::white);
    nameLabel->setText(name);
    const QRectF nameRect = ToolsUtil::getTextRect(name, QSizeF(kHeaderWidth - 150, 1e6), nameLabel->font());
    nameLabel->setGeometry(120, 70, kHeaderWidth - 150,
                           qMin(int(std::ceil(nameRect.height())), 2 * QFontMetrics(nameLabel->font()).lineSpacing()));
    int x = 120;
    const int tagY = nameLabel->geometry().bottom() + 1 + 14;
    for (const QString &t : tags) {
        ChipLabel *tag = tagLabel(t, header.get());
        tag->setGeometry(x, tagY, tag->width(), 20);
        x += tag->width() + 4;
    }
    auto *button = new RankingButton(header.get());
    button->setFlat(true);
    button->setIcon(QIcon(Images::named(QStringLiteral("rankingwhite_icon"))));
    button->setFont(SchoolHeaderTexts::rankingFont());
    button->setText(ranking);
    button->setGeometry(120, tagY + 20 + 18, 150, 20);
    return header;
}

// The view at the logo's place, (20, 70), as the page puts it.
std::unique_ptr<QWidget> headerOfOneView(const QString &name, const QStringList &tags, const QString &ranking, const QPixmap &logo)
{
    auto header = std::make_unique<QWidget>();
    header->resize(kHeaderWidth, 210);
    auto *texts = new SchoolHeaderTexts(header.get());
    texts->move(20, 70);
    texts->setContent(name, tags, ranking, kHeaderWidth);
    texts->setLogo(logo);
    return header;
}

QImage drawn(QWidget *header, qreal ratio)
{
    QImage image((QSizeF(header->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(kHeaderBlue);
    header->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

struct Content
{
    QString name;
    QStringList tags;
    QString ranking;
};

const QList<Content> kContents{
    {QStringLiteral("北京大学"), {"985", "211", QStringLiteral("综合")}, QStringLiteral("排名 2")},
    {QStringLiteral("中国人民解放军国防科技大学与一个很长很长的名字学院"), {QStringLiteral("军事")}, QStringLiteral("排名 -")},
    {QStringLiteral("Harbin Institute of Technology & Co"), {"211", QStringLiteral("理工")}, QStringLiteral("排名 18")},
};

} // namespace

TEST(SchoolHeaderTexts, TagsAreAsWideAsTheChipLabelsOfTheirWords)
{
    for (const QString &word : {QStringLiteral("985"), QStringLiteral("211"), QStringLiteral("综合"), QStringLiteral("师范类"), QStringLiteral("W")}) {
        SCOPED_TRACE(word.toStdString());
        std::unique_ptr<ChipLabel> chip(tagLabel(word, nullptr));
        EXPECT_EQ(SchoolHeaderTexts::tagSize(word).width(), chip->width());
    }
    SchoolHeaderTexts texts;
    texts.setContent(QStringLiteral("北京大学"), {"985", "211", QStringLiteral("综合")}, QStringLiteral("排名 2"), kHeaderWidth);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(texts.tagRect(i).left(), texts.tagRect(i - 1).right() + 1 + 4);
    EXPECT_EQ(texts.rankingRect().top(), texts.tagRect(0).bottom() + 1 + 18);
    EXPECT_TRUE(texts.rect().contains(texts.rankingRect()));
}

TEST(SchoolHeaderTexts, PaintsAsTheLabelsAndTheButtonItReplaces)
{
    for (const Content &c : kContents) {
        // No logo, one to scale and one already at the square's size (as the loader decodes it).
        for (const QPixmap &logo : {QPixmap(), logoPicture(120), logoPicture(80)}) {
            SCOPED_TRACE(QString(c.name + QStringLiteral(" with a logo of %1").arg(logo.width())).toStdString());
            const auto widgets = headerOfWidgets(c.name, c.tags, c.ranking, logo);
            const auto view = headerOfOneView(c.name, c.tags, c.ranking, logo);
            for (qreal ratio : {1.0, 2.0}) {
                const QImage before = drawn(widgets.get(), ratio);
                const QImage after = drawn(view.get(), ratio);
                EXPECT_EQ(before, after) << "at pixel ratio " << ratio;
            }
        }
    }
}

TEST(SchoolHeaderTexts, ScreenReadersReadTheNameTheTagsAndTheRankingButton)
{
    SchoolHeaderTexts texts;
    texts.setContent(QStringLiteral("北京大学"), {"985", "211", QStringLiteral("综合")}, QStringLiteral("排名 2"), kHeaderWidth);
    texts.show();
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(&texts);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), 5);
    const QStringList names{QStringLiteral("北京大学"), "985", "211", QStringLiteral("综合"), QStringLiteral("排名 2")};
    for (int i = 0; i < 5; ++i) {
        QAccessibleInterface *item = view->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(QAccessible::Name), names.at(i));
        EXPECT_EQ(item->role(), i == 4 ? QAccessible::Button : QAccessible::StaticText);
        EXPECT_FALSE(item->state().invisible);
    }
    EXPECT_EQ(view->child(4)->rect().size(), QSize(150, 20));
}
