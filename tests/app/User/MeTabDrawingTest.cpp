#include "MeTabFixture.h"

#include "Controller/User/FeedbackViewController.h"
#include "InkExtent.h"
#include "Screenshot.h"
#include "View/UserCollectCell.h"
#include "ui/ExactPlacement.h"
#include "View/ExactImageView.h"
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
    // A widget's exact frame (ExactPlacement, a placed label's frame) in the window's points.
    QRectF inWindow(const QWidget *widget) const
    {
        QRectF frame = ExactPlacement::frame(widget);
        if (const auto *placed = qobject_cast<const PlacedLabel *>(widget))
            frame = placed->frame();
        else if (const auto *picture = qobject_cast<const ExactImageView *>(widget))
            frame = picture->frame();
        return frame.translated(widget->parentWidget()->mapTo(window.get(), QPoint(0, 0)));
    }
    void expectHairlines(const QImage &image, const QList<Edge> &edges)
    {
        for (const Edge &e : edges) {
            ASSERT_NE(e.widget, nullptr) << e.what;
            // The widget's exact frame (a half-point place), in device pixels of the window.
            const QRectF frame = inWindow(e.widget);
            const QPoint topLeft(qRound(frame.left() * 2), qRound(frame.top() * 2));
            const QPoint middle = (frame.center() * 2).toPoint();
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
    const QRectF line = inWindow(tab->profileLabel());
    const QRectF button = inWindow(tab->editButton());
    EXPECT_EQ(button.center().y(), line.center().y());
    // The image is centred in its button: its box starts 15 after the line.
    EXPECT_EQ(button.x() + (button.width() - 16) / 2, line.right() + 15);
    // Nothing white between the line's end and the image's box (the blue header shows).
    int firstWhite = -1;
    for (int x = int(line.right() * 2); x < int(button.right() * 2) && firstWhite < 0; ++x)
        for (int y = int(button.y() * 2); y < int(button.bottom() * 2); ++y)
            if (image.pixelColor(x, y).lightness() > 200) {
                firstWhite = x;
                break;
            }
    ASSERT_GE(firstWhite, 0);
    EXPECT_GE(firstWhite, int((line.right() + 15) * 2));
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
    UserCollectCell *row = tab->collectCell();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->columnCount(), 4);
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
        copy.setText(row->column(c.index)->title());
        copy.setFrame(QRectF(0, 0, width, 18));
        const QImage alone = InkExtent::alone(&copy, Qt::white);
        const auto title = InkExtent::rows(alone, alone.rect());
        ASSERT_GE(title.first, 0);
        const auto drawn = InkExtent::rows(image, QRect(rowOrigin.x() + int(left * 2), rowOrigin.y() + 2 * 54, int(width * 2), 36));
        EXPECT_EQ(drawn.first, title.first) << "the title's top";
        EXPECT_EQ(drawn.second, title.second) << "the title's bottom";
    }

    // The clock in the countdown strip.
    QWidget *strip = tab->countdownStrip();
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

namespace {

// A picture drawn alone at ratio 2 from a whole point, scaled into a box of the given size.
QImage pictureAlone(const QPixmap &picture, const QSizeF &size, const QColor &background)
{
    QPixmap pix((size * 2).toSize() + QSize(2, 2));
    pix.setDevicePixelRatio(2);
    pix.fill(background);
    QPainter painter(&pix);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(QRectF(QPointF(), size), picture, QRectF(picture.rect()));
    painter.end();
    return pix.toImage();
}

// The same text drawn alone at ratio 2 from a whole point, in the label's font and colour.
QImage textAlone(const PlacedLabel *label, const QColor &background)
{
    PlacedLabel copy;
    copy.setFont(label->font());
    copy.setTextColor(label->textColor());
    copy.setAlignment(label->alignment());
    copy.setText(label->text());
    copy.setFrame(QRectF(QPointF(), QSizeF(std::ceil(label->frame().width()), label->frame().height())));
    return InkExtent::alone(&copy, background);
}

} // namespace

// The header's avatar stands 21.5 from the left, the texts and the sign-in button 117.5, the
// registration button 227.5, and the edit image follows the profile line from there: each is inked,
// counted from its half-point place, where it is inked drawn alone from a whole point, and the
// buttons' white edges fill the device pixel on the inner side of each half-point edge. Ratio 2.
TEST_F(MeTabDrawingTest, HeaderAvatarTextsAndButtonsLieOnTheirHalfPoints)
{
    struct Ink
    {
        std::string what;
        QRectF place; // in the window's points
        QImage alone;
    };
    struct Pixel
    {
        std::string what;
        QPointF at; // in the window's points
        QColor expected;
    };
    const QColor blue(0, 175, 240);
    const auto expectInk = [](const QImage &image, const QList<Ink> &cases, const QColor &background) {
        for (const Ink &c : cases) {
            SCOPED_TRACE(c.what);
            const auto ownColumns = InkExtent::columns(c.alone, c.alone.rect(), background);
            const auto ownRows = InkExtent::rows(c.alone, c.alone.rect(), background);
            ASSERT_GE(ownColumns.first, 0) << "inked alone";
            const QRect area(int(c.place.left() * 2), int(c.place.top() * 2), c.alone.width(), c.alone.height());
            EXPECT_EQ(InkExtent::columns(image, area, background), ownColumns) << "the columns";
            EXPECT_EQ(InkExtent::rows(image, area, background), ownRows) << "the rows";
        }
    };
    const auto expectPixels = [](const QImage &image, const QList<Pixel> &cases) {
        for (const Pixel &c : cases)
            EXPECT_EQ(image.pixelColor(int(c.at.x() * 2), int(c.at.y() * 2)).name(), c.expected.name()) << c.what;
    };

    // Signed out: the avatar, the prompt and the two buttons.
    auto *tab = showMeTab();
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    QImage image = shoot("me_tab_header_half_points");
    const QRectF avatar = inWindow(tab->avatarView());
    const QRectF prompt = inWindow(tab->noLoginLabel());
    const QRectF login = inWindow(tab->loginButton());
    const QRectF registration = inWindow(tab->registerButton());
    const QPointF header = tab->avatarView()->parentWidget()->mapTo(window.get(), QPoint(0, 0));
    EXPECT_EQ(avatar.left() - header.x(), 21.5);
    EXPECT_EQ(prompt.left() - header.x(), 117.5);
    EXPECT_EQ(login.left() - header.x(), 117.5);
    EXPECT_EQ(registration.left() - header.x(), 227.5);
    expectInk(image,
              {{"the avatar", avatar, pictureAlone(tab->avatarView()->image(), avatar.size(), blue)},
               {"the signed-out prompt", prompt, textAlone(tab->noLoginLabel(), blue)}},
              blue);
    const qreal middle = login.center().y();
    expectPixels(image, {{"left of the sign-in button", {login.left() - 0.5, middle}, blue},
                         {"the sign-in button's left edge", {login.left(), middle}, Qt::white},
                         {"inside it", {login.left() + 0.5, middle}, blue},
                         {"the sign-in button's right edge", {login.right() - 0.5, middle}, Qt::white},
                         {"right of it", {login.right(), middle}, blue},
                         {"left of the registration button", {registration.left() - 0.5, middle}, blue},
                         {"the registration button's left edge", {registration.left(), middle}, Qt::white},
                         {"the registration button's right edge", {registration.right() - 0.5, middle}, Qt::white},
                         {"right of it", {registration.right(), middle}, blue}});
    // With the keyboard on it, the sign-in button's white edge is 2 wide, still from its half point.
    tab->loginButton()->setFocus(Qt::TabFocusReason);
    image = shoot("me_tab_header_focused_button");
    expectPixels(image, {{"left of the focused button", {login.left() - 0.5, middle}, blue},
                         {"its edge's first pixel", {login.left(), middle}, Qt::white},
                         {"its edge's last pixel", {login.left() + 1.5, middle}, Qt::white},
                         {"inside its edge", {login.left() + 2, middle}, blue},
                         {"its top edge's last pixel", {login.center().x(), login.top() + 1.5}, Qt::white}});

    // Signed in: the nickname, the profile line and the edit image after it.
    signInStored();
    setUser("user_last_score", "612");
    tab = showMeTab();
    image = shoot("me_tab_header_signed_in_half_points");
    const QRectF nickname = inWindow(tab->nicknameLabel());
    const QRectF profile = inWindow(tab->profileLabel());
    const QRectF edit = inWindow(tab->editButton());
    EXPECT_EQ(nickname.left() - header.x(), 117.5);
    EXPECT_EQ(profile.left() - header.x(), 117.5);
    const QRectF editImage(edit.left() + (edit.width() - 16) / 2, edit.top() + (edit.height() - 16) / 2, 16, 16);
    EXPECT_EQ(editImage.left(), profile.right() + 15);
    expectInk(image,
              {{"the nickname", nickname, textAlone(tab->nicknameLabel(), blue)},
               {"the profile line", profile, textAlone(tab->profileLabel(), blue)},
               {"the edit image", editImage, pictureAlone(Images::named(QStringLiteral("user_edit")), QSizeF(16, 16), blue)}},
              blue);
}
