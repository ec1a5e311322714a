// The registration form's protocol line read at ratio 2: a box 14 high whose top lies 20.5 under the
// password field (a half point), centred across the screen, with the plain text at its left edge and
// the link 5 right of it at its right edge, both as large as their texts and centred on the box.
#include "AccountFixture.h"

#include "InkExtent.h"
#include "Screenshot.h"

#include "View/Form/PlacedLabel.h"
#include "ui/AttributedString.h"
#include "ui/ExactPlacement.h"

#include <QPushButton>

#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

namespace {

class RegisterProtocolLine : public AccountTest
{
};

// Where a view's ink lies in the screenshot, counted from its frame's top-left corner (a half point
// names a device pixel), against where a copy of it inks when drawn alone from a whole point.
void expectInkedAtItsFrame(const QImage &image, QWidget *window, QWidget *view, QWidget *copy, const QColor &background)
{
    const QRectF frame = ExactPlacement::frame(view);
    const QPoint origin = view->parentWidget()->mapTo(window, QPoint(0, 0)) * 2;
    const QImage alone = InkExtent::alone(copy, background);
    const auto ownRows = InkExtent::rows(alone, alone.rect(), background);
    const auto ownColumns = InkExtent::columns(alone, alone.rect(), background);
    ASSERT_GE(ownRows.first, 0) << "the text is inked";
    const QRect area(origin.x() + int(frame.left() * 2), origin.y() + int(frame.top() * 2), alone.width(),
                     alone.height());
    EXPECT_EQ(InkExtent::rows(image, area, background), ownRows);
    EXPECT_EQ(InkExtent::columns(image, area, background), ownColumns);
}

} // namespace

TEST_F(RegisterProtocolLine, ItsBoxLies20AndAHalfUnderThePasswordFieldAndItsTextsAreCentredOnIt)
{
    auto *reg = present(new RegisterViewController);
    QWidget *view = reg->view();
    const QRectF password = reg->passwordTextField()->place();
    const QRectF box = reg->protocolLineFrame();
    EXPECT_EQ(box.top(), password.bottom() + 20.5);
    EXPECT_EQ(box.height(), 14);
    EXPECT_LE(std::abs(box.center().x() - view->width() / 2.0), 0.25) << "centred across the screen";

    PlacedLabel *text = reg->protocolText();
    QPushButton *link = reg->protocolLink();
    ASSERT_TRUE(text && link);
    const QRectF textFrame = text->frame();
    const QRectF linkFrame = ExactPlacement::frame(link);
    EXPECT_EQ(textFrame.left(), box.left());
    EXPECT_EQ(linkFrame.right(), box.right());
    EXPECT_EQ(linkFrame.left(), textFrame.right() + 5);
    // As large as their texts (to the device pixel), each centred on the box (to the device pixel).
    for (const auto &[what, frame, natural] :
         {std::tuple{"text", textFrame, text->runs().sizeForWidth(0)},
          std::tuple{"link", linkFrame, AttributedString(link->text(), link->font(), QColor()).sizeForWidth(0)}}) {
        SCOPED_TRACE(what);
        EXPECT_GE(frame.width(), natural.width());
        EXPECT_LT(frame.width(), natural.width() + 0.5);
        EXPECT_GE(frame.height(), natural.height());
        EXPECT_LT(frame.height(), natural.height() + 0.5);
        EXPECT_LE(std::abs(frame.center().y() - box.center().y()), 0.25);
    }

    // Drawn there: each text is inked, from its frame, where it inks when drawn alone from a whole point.
    settle();
    const QImage image = Screenshot::save(window.get(), QStringLiteral("account_register_protocol_line"));
    const QPoint corner = view->mapTo(window.get(), QPoint(0, 0)) * 2;
    const QColor background = image.pixelColor(corner.x() + 4, corner.y() + int(box.top() * 2));

    PlacedLabel textCopy;
    textCopy.setFont(text->font());
    textCopy.setTextColor(text->textColor());
    textCopy.setPlainText(text->text());
    textCopy.setFrame(QRectF(QPointF(), textFrame.size()));
    {
        SCOPED_TRACE("text");
        expectInkedAtItsFrame(image, window.get(), text, &textCopy, background);
    }

    auto *linkFace = qobject_cast<ActionButton *>(link);
    ASSERT_NE(linkFace, nullptr) << "the link paints its title at its frame";
    ActionButton linkCopy;
    linkCopy.setFont(link->font());
    linkCopy.setText(link->text());
    linkCopy.setBackgroundColor(Qt::transparent);
    linkCopy.setTitleColor(linkFace->titleColor());
    ExactPlacement::place(&linkCopy, QRectF(QPointF(), linkFrame.size()));
    {
        SCOPED_TRACE("link");
        expectInkedAtItsFrame(image, window.get(), link, &linkCopy, background);
    }
}
