#include "MeTabFixture.h"

#include "Controller/User/FeedbackViewController.h"
#include "InkExtent.h"
#include "Screenshot.h"
#include "View/CollectCountColumn.h"
#include "View/Form/PlacedLabel.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/AttributedLabel.h"
#include "foundation/Strings.h"

#include <QApplication>
#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct Edge
{
    const char *what;
    QWidget *widget;
    bool vertical; // a left edge (columns) rather than a top edge (rows)
    QColor border;
    QColor inside;
};

// Borders of half a point drawn on the me tab and the feedback screen: one device pixel at ratio 2,
// the next one inside already the face.
class MeTabDrawingTest : public MeTabTest
{
protected:
    QImage shoot(const QString &name)
    {
        settle();
        return Screenshot::save(window.get(), name);
    }
    void expectHairlines(const QImage &image, const QList<Edge> &edges)
    {
        for (const Edge &e : edges) {
            ASSERT_NE(e.widget, nullptr) << e.what;
            const QPoint topLeft = e.widget->mapTo(window.get(), QPoint(0, 0)) * 2;
            const QPoint middle = e.widget->mapTo(window.get(), e.widget->rect().center()) * 2;
            const QPoint edge = e.vertical ? QPoint(topLeft.x(), middle.y()) : QPoint(middle.x(), topLeft.y());
            const QPoint next = edge + (e.vertical ? QPoint(1, 0) : QPoint(0, 1));
            EXPECT_EQ(image.pixelColor(edge).name(), e.border.name()) << e.what;
            EXPECT_EQ(image.pixelColor(next).name(), e.inside.name()) << e.what << ", the pixel inside";
        }
    }
};

} // namespace

TEST_F(MeTabDrawingTest, HeaderButtonsHaveAWhiteHairline)
{
    auto *tab = showMeTab();
    // A focused button draws its wider focus ring; the hairline is the resting look.
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    const QImage image = shoot("me_tab_drawing");
    const QColor blue(0, 175, 240);
    expectHairlines(image, {
                               {"sign-in button, left edge", tab->loginButton(), true, Qt::white, blue},
                               {"sign-in button, top edge", tab->loginButton(), false, Qt::white, blue},
                               {"registration button, left edge", tab->registerButton(), true, Qt::white, blue},
                           });
}

TEST_F(MeTabDrawingTest, FeedbackMessageAndContactHaveHairlineBorders)
{
    showMeTab();
    auto *feedback = new FeedbackViewController;
    rootNav->pushViewController(feedback, false);
    const QImage image = shoot("feedback_drawing");
    const QColor rule(220, 220, 220);
    expectHairlines(image, {
                               {"message view, top edge", feedback->contentTextView(), false, rule, Qt::white},
                               {"contact field, top edge", feedback->contactTextField(), false, rule, Qt::white},
                           });
}

// Signed in, the edit image (16 points) lies 15 right of the profile line and centred on it: the
// image's first white pixels start no nearer than 15 points after the line's end.
TEST_F(MeTabDrawingTest, TheEditImageLies15RightOfTheProfileLine)
{
    signInStored();
    setUser("user_last_score", "612");
    auto *tab = showMeTab();
    const QImage image = shoot("me_tab_signed_in_drawing");
    QLabel *profile = tab->profileLabel();
    QPushButton *edit = tab->editButton();
    const QRect line(profile->mapTo(window.get(), QPoint(0, 0)), profile->size());
    const QRect button(edit->mapTo(window.get(), QPoint(0, 0)), edit->size());
    EXPECT_EQ(button.center().y(), line.center().y());
    // The image is centred in its button: its box starts 15 after the line.
    EXPECT_EQ(button.x() + (button.width() - 16) / 2, line.x() + line.width() + 15);
    // Nothing white between the line's end and the image's box (the blue header shows).
    int firstWhite = -1;
    for (int x = (line.x() + line.width()) * 2; x < (button.x() + button.width()) * 2 && firstWhite < 0; ++x)
        for (int y = button.y() * 2; y < (button.y() + button.height()) * 2; ++y)
            if (image.pixelColor(x, y).lightness() > 200) {
                firstWhite = x;
                break;
            }
    ASSERT_GE(firstWhite, 0);
    EXPECT_GE(firstWhite, (line.x() + line.width() + 15) * 2);
}

// The feedback screen's two titles stand 17.5 from the left: counted from there, their text is
// inked in the columns it is inked in when the same label is drawn alone from a whole point.
TEST_F(MeTabDrawingTest, FeedbackTitlesAreDrawnAtTheirHalfPoint)
{
    showMeTab();
    auto *feedback = new FeedbackViewController;
    rootNav->pushViewController(feedback, false);
    const QImage image = shoot("feedback_half_points");
    QWidget *view = feedback->view();
    const auto labelWith = [view](const char *key) -> PlacedLabel * {
        for (PlacedLabel *label : view->findChildren<PlacedLabel *>())
            if (label->text() == Strings::localized(QString::fromLatin1(key)))
                return label;
        return nullptr;
    };
    struct Case
    {
        const char *what;
        PlacedLabel *label;
    } cases[] = {{"message title", labelWith("user_feedback_content")}, {"contact title", labelWith("user_feedback_contact")}};
    const QColor background = image.pixelColor(view->mapTo(window.get(), QPoint(2, 2)) * 2);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.label, nullptr);
        const QRectF frame = c.label->frame();
        ASSERT_EQ(frame.left(), 17.5);
        PlacedLabel copy;
        copy.setFont(c.label->font());
        copy.setTextColor(c.label->textColor());
        copy.setAlignment(c.label->alignment());
        copy.setWordWrap(c.label->wordWrap());
        copy.setText(c.label->text());
        copy.setFrame(QRectF(QPointF(), QSizeF(std::ceil(frame.width()), frame.height())));
        const QImage alone = InkExtent::alone(&copy, background);
        const auto own = InkExtent::columns(alone, alone.rect(), background);
        ASSERT_GE(own.first, 0) << "the text is inked";
        const QPoint origin = view->mapTo(window.get(), QPoint(0, 0)) * 2;
        const QRect area(origin.x() + int(frame.left() * 2), origin.y() + int(frame.top() * 2), int(frame.width() * 2),
                         int(frame.height() * 2));
        const auto drawn = InkExtent::columns(image, area, background);
        EXPECT_EQ(drawn.first, own.first);
    }
}

namespace {

// Where an image is inked when drawn alone at ratio 2 from a whole point over a background.
std::pair<std::pair<int, int>, std::pair<int, int>> ownInk(const QPixmap &image, const QColor &background)
{
    const QSizeF size = image.deviceIndependentSize();
    QPixmap pix((size * 2).toSize() + QSize(2, 2));
    pix.setDevicePixelRatio(2);
    pix.fill(background);
    QPainter painter(&pix);
    painter.drawPixmap(QRectF(QPointF(), size), image, QRectF(image.rect()));
    painter.end();
    const QImage own = pix.toImage();
    return {InkExtent::rows(own, own.rect(), background), InkExtent::columns(own, own.rect(), background)};
}

} // namespace

// The counter row's columns are a quarter of the row less 3 wide (90.75 on the phone), each followed
// by a half-point separator 60 high at 17.5; an icon's top lies at 22.5, centred across its column
// (its quarter-point edge on the half point before), its title 8.5 under it; the countdown clock,
// 18.5 high, on the half point before its centred place in the 40-point strip. Read at ratio 2.
TEST_F(MeTabDrawingTest, CounterRowAndCountdownClockLieOnTheirHalfPoints)
{
    auto *tab = showMeTab();
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    const QImage image = shoot("me_tab_half_points");
    const QList<CollectCountColumn *> columns = tab->collectColumns();
    ASSERT_EQ(columns.size(), 4);
    QWidget *row = columns.first()->parentWidget();
    const QPoint rowOrigin = row->mapTo(window.get(), QPoint(0, 0)) * 2;
    const qreal v = row->width();
    const QColor rule(220, 220, 220);
    const auto px = [&](qreal x, qreal y) { return image.pixelColor(rowOrigin.x() + int(x * 2), rowOrigin.y() + int(y * 2)).name(); };

    struct Case
    {
        int index;
        const char *icon;
    } cases[] = {{0, "personal_school"}, {1, "personal_major"}, {2, "personal_volunteer"}, {3, "personal_occupation"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const qreal step = (v - 3) / 4;
        const qreal left = c.index + c.index * step;
        const qreal width = v / 4 - 3;
        const qreal separator = c.index + (c.index + 1) * step;
        if (separator + 0.5 <= v) {
            EXPECT_EQ(px(separator, 40), rule.name()) << "the separator";
            EXPECT_EQ(px(separator - 0.5, 40), QColor(Qt::white).name()) << "left of the separator";
            EXPECT_EQ(px(separator + 0.5, 40), QColor(Qt::white).name()) << "right of the separator";
            EXPECT_EQ(px(separator, 17.5), rule.name()) << "the separator's first row";
            EXPECT_EQ(px(separator, 17), QColor(Qt::white).name()) << "above the separator";
            EXPECT_EQ(px(separator, 77), rule.name()) << "the separator's last row";
            EXPECT_EQ(px(separator, 77.5), QColor(Qt::white).name()) << "under the separator";
        }
        // The icon: inked where it is inked alone, counted from its place.
        const qreal iconLeft = std::floor((left + (width - 22) / 2) * 2) / 2;
        const auto own = ownInk(Images::named(QString::fromLatin1(c.icon)), Qt::white);
        ASSERT_GE(own.first.first, 0);
        const QRect iconArea(rowOrigin.x() + int(iconLeft * 2), rowOrigin.y() + 45, 46, 48);
        EXPECT_EQ(InkExtent::rows(image, iconArea).first, own.first.first) << "the icon's top";
        EXPECT_EQ(InkExtent::columns(image, iconArea).first, own.second.first) << "the icon's left";
        EXPECT_EQ(InkExtent::rows(image, QRect(rowOrigin.x() + int(left * 2), rowOrigin.y(), int(width * 2), 2 * 54)).second,
                  45 + own.first.second)
            << "nothing inked between the icon and its title";
        // The title: inked as the same text drawn alone from a whole point.
        PlacedLabel copy;
        copy.setFont(Fonts::systemFont(13));
        copy.setTextColor(QColor(57, 57, 74));
        copy.setAlignment(Qt::AlignCenter);
        copy.setText(columns[c.index]->title());
        copy.setFrame(QRectF(0, 0, width, 18));
        const QImage alone = InkExtent::alone(&copy, Qt::white);
        const auto title = InkExtent::rows(alone, alone.rect());
        ASSERT_GE(title.first, 0);
        const auto drawn = InkExtent::rows(image, QRect(rowOrigin.x() + int(left * 2), rowOrigin.y() + 2 * 54, int(width * 2), 36));
        EXPECT_EQ(drawn.first, title.first) << "the title's top";
        EXPECT_EQ(drawn.second, title.second) << "the title's bottom";
    }

    // The clock in the countdown strip.
    QWidget *strip = tab->countdownLabel()->parentWidget();
    const QPoint stripOrigin = strip->mapTo(window.get(), QPoint(0, 0)) * 2;
    const QColor stripColour = image.pixelColor(stripOrigin + QPoint(2, 2));
    const auto clock = ownInk(Images::named(QStringLiteral("personal_time")), stripColour);
    ASSERT_GE(clock.first.first, 0);
    const QRect clockArea(stripOrigin.x() + 2 * 15, stripOrigin.y() + 21, 36, 37);
    EXPECT_EQ(InkExtent::rows(image, clockArea, stripColour), clock.first) << "the clock's rows";
    EXPECT_EQ(InkExtent::columns(image, clockArea, stripColour), clock.second) << "the clock's columns";
    EXPECT_EQ(InkExtent::rows(image, QRect(stripOrigin.x() + 30, stripOrigin.y(), 36, 21), stripColour).first, -1)
        << "nothing inked above the clock";
}
