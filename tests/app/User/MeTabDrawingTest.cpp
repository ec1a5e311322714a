#include "MeTabFixture.h"

#include "Controller/User/FeedbackViewController.h"
#include "InkExtent.h"
#include "Screenshot.h"
#include "View/Form/PlacedLabel.h"
#include "foundation/Strings.h"

#include <QApplication>
#include <cmath>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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
