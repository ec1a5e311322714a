// The major pages' header lines painted by one view: drawn as the two labels, the rule and the summary
// label that held them, and read by screen readers as those labels' texts at their places.
#include "View/DetailHeaderTitles.h"
#include "View/RuleView.h"
#include "ui/AttributedLabel.h"
#include "ui/Fonts.h"
#include "ui/PlainLabel.h"
#include <QAccessible>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// Both headers are rendered over this one ground, so the smoothed edges of the white text blend
// with the same colour and can be compared pixel for pixel.
const QColor kHeaderBlue(0, 175, 240);

// The whole line is set white at 12, then the part passed as large goes up to 16: "668" within the
// sentence, for example. With an empty large the line keeps one size.
AttributedString summaryLine(const QString &text, const QString &large)
{
    AttributedString line(text, Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 12), Qt::white);
    if (!large.isEmpty())
        line.setFontOf(Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), 16), large);
    return line;
}

QLabel *headerLabel(QWidget *header, const QFont &font, const QRect &rect, const QString &text)
{
    auto *label = new QLabel(header);
    // QLabel guesses the format of its text by default; plain text keeps a title from being parsed
    // as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(font);
    PlainLabel::setColor(label, Qt::white);
    label->setGeometry(rect);
    label->setText(text);
    return label;
}

// The lines as they were built: a label for each text, a rule view and a label for the summary.
std::unique_ptr<QWidget> headerOfWidgets(int w, const QString &title, const QString &subtitle, const std::optional<AttributedString> &summary)
{
    auto header = std::make_unique<QWidget>();
    header->resize(w, 210);
    headerLabel(header.get(), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 22), QRect(0, 60, w, 30), title);
    // Dividing by 2.0 keeps the half point: at width 375 the rule starts at 87.5, at 414 at 107.
    new RuleView(QRectF((w - 200) / 2.0, 103, 200, 1), QColor(220, 220, 220), header.get());
    QLabel *below = headerLabel(header.get(), Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), 14), QRect(0, 126, w, 15), subtitle);
    if (summary) {
        auto *label = new AttributedLabel(header.get());
        label->setAlignment(Qt::AlignCenter);
        label->setAttributedText(*summary);
        // QRect::bottom() is top + height - 1, here 140, so the 1 restores the true lower edge.
        // The summary starts 20 points under it, at 161.
        label->setGeometry(0, below->geometry().bottom() + 1 + 20, w, 20);
    }
    return header;
}

// The view gets only the width and the texts; no geometry is set here, so the places of the lines
// are its own work and are what the comparison checks. Without a summary setSummary is not called
// at all.
std::unique_ptr<QWidget> headerOfOneView(int w, const QString &title, const QString &subtitle, const std::optional<AttributedString> &summary)
{
    auto header = std::make_unique<QWidget>();
    header->resize(w, 210);
    auto *titles = new DetailHeaderTitles(w, header.get());
    titles->setTexts(title, subtitle);
    if (summary)
        titles->setSummary(*summary);
    return header;
}

// At ratio 2 a header of 375 x 210 points fills an image of 750 x 420 pixels. DrawChildren alone
// leaves out the header's own background, which would otherwise cover the blue.
QImage drawn(QWidget *header, qreal ratio)
{
    QImage image((QSizeF(header->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(kHeaderBlue);
    header->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(DetailHeaderTitles, PaintsAsTheLabelsTheRuleAndTheSummaryItReplaces)
{
    struct Case
    {
        const char *name;
        int width;
        QString title;
        QString subtitle;
        std::optional<AttributedString> summary;
    };
    const QString line = QStringLiteral("2016年平均分668分，录取35人");
    // The odd width puts the rule on a half point and the even one on a whole point. The last
    // title, 21 characters at size 22, overflows 320 points and comes with an empty subtitle, so
    // clipping and a missing line must match too.
    const Case cases[] = {
        {"a major, odd width", 375, QStringLiteral("计算机科学与技术"), QStringLiteral("专业代码：080901"), std::nullopt},
        {"a major, even width", 414, QStringLiteral("临床医学"), QStringLiteral("专业代码：100201K"), std::nullopt},
        {"a school's major", 375, QStringLiteral("北京大学"), QStringLiteral("计算机科学与技术"), summaryLine(line, QStringLiteral("668"))},
        {"a title wider than the header", 320, QStringLiteral("中国人民解放军国防科技大学航空航天工程学院"), QString(),
         summaryLine(QStringLiteral("暂无录取数据"), QString())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto widgets = headerOfWidgets(c.width, c.title, c.subtitle, c.summary);
        const auto view = headerOfOneView(c.width, c.title, c.subtitle, c.summary);
        // A rule at 87.5 lies between pixels at ratio 1 but starts exactly on device pixel 175 at
        // ratio 2, so both ways of drawing it are compared.
        for (qreal ratio : {1.0, 2.0}) {
            const QImage before = drawn(widgets.get(), ratio);
            const QImage after = drawn(view.get(), ratio);
            EXPECT_NE(before, QImage(before.size(), before.format())) << "nothing drawn";
            // QImage equality has no tolerance: one pixel of another shade fails the case.
            EXPECT_EQ(before, after) << "at pixel ratio " << ratio;
        }
    }
}

TEST(DetailHeaderTitles, ScreenReadersReadEachLineAsATextWhereItIsDrawn)
{
    struct Case
    {
        const char *name;
        std::optional<AttributedString> summary;
        QStringList names;
        QList<QRect> rects;
    };
    const AttributedString summary = summaryLine(QStringLiteral("2016年平均分668分"), QStringLiteral("668"));
    // The rule is not among the expected children, only the texts are. The rects are in the
    // header's coordinates and repeat the places headerOfWidgets gives its labels.
    const Case cases[] = {
        {"without a summary", std::nullopt, {QStringLiteral("北京大学"), QStringLiteral("计算机")}, {QRect(0, 60, 375, 30), QRect(0, 126, 375, 15)}},
        {"with a summary", summary, {QStringLiteral("北京大学"), QStringLiteral("计算机"), summary.string()},
         {QRect(0, 60, 375, 30), QRect(0, 126, 375, 15), QRect(0, 161, 375, 20)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget header;
        header.resize(375, 210);
        auto *titles = new DetailHeaderTitles(375, &header);
        titles->setTexts(QStringLiteral("北京大学"), QStringLiteral("计算机"));
        if (c.summary)
            titles->setSummary(*c.summary);
        header.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));
        QAccessibleInterface *view = QAccessible::queryAccessibleInterface(titles);
        ASSERT_NE(view, nullptr);
        // An assertion, since the loop below asks for a child at each index of names.
        ASSERT_EQ(view->childCount(), c.names.size());
        // Accessible rects are in screen coordinates, so the expected ones are moved by the
        // header's origin, read once the window is exposed.
        const QPoint origin = header.mapToGlobal(QPoint(0, 0));
        for (int i = 0; i < c.names.size(); ++i) {
            QAccessibleInterface *item = view->child(i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->text(QAccessible::Name), c.names.at(i)) << i;
            EXPECT_EQ(item->role(), QAccessible::StaticText) << i;
            EXPECT_EQ(item->rect(), c.rects.at(i).translated(origin)) << i;
            // Either no action interface or one without actions will do: a text must not be
            // offered as something to press.
            EXPECT_TRUE(item->actionInterface() == nullptr || item->actionInterface()->actionNames().isEmpty()) << i;
        }
    }
}

TEST(DetailHeaderTitles, NewTextsReachScreenReadersAndTapsGoThroughToTheHeader)
{
    QWidget header;
    header.resize(375, 210);
    auto *titles = new DetailHeaderTitles(375, &header);
    titles->setTexts(QStringLiteral("旧名"), QStringLiteral("代码"));
    header.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&header));
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(titles);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->childCount(), 2);
    EXPECT_EQ(view->child(0)->text(QAccessible::Name), QStringLiteral("旧名"));
    // The interface obtained before the change is asked again, so the new title has to show
    // through an object a screen reader may already hold.
    titles->setTexts(QStringLiteral("新名"), QStringLiteral("代码"));
    ASSERT_EQ(view->childCount(), 2);
    EXPECT_EQ(view->child(0)->text(QAccessible::Name), QStringLiteral("新名"));
    // The point is the middle of the title's rect. childAt passes over hidden children and those
    // transparent to the mouse, so with the header shown, null means the press lands on the header
    // itself.
    EXPECT_EQ(header.childAt(QPoint(187, 75)), nullptr) << "the title takes a tap from the header";
}
