#include "AccountFixture.h"

#include "InkExtent.h"
#include "Screenshot.h"

#include "Controller/User/AccountActionButton.h"
#include "ui/ExactPlacement.h"
#include "View/Form/PlacedLabel.h"
#include "View/LinkTextView.h"
#include "Controller/User/SignInGround.h"
#include "ui/Fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>

#include <cmath>

#include <gtest/gtest.h>

using namespace AccountPaths;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBackground(246, 246, 246);
const QColor kFieldBorder(220, 220, 220);
const QColor kDisabled(238, 238, 238);

// One device pixel of the picture at ratio 2, given in points of a screen's view (x and y may be
// half points: the pixel whose top-left corner lies there).
struct Probe
{
    const char *what;
    qreal x;
    qreal y;
    QColor expected;
};

// The account forms read at ratio 2: field borders are hairlines, stacked fields share one, and the
// 47.5-point buttons and the 97.5-point code button keep their half-point places.
class AccountFormDrawingTest : public AccountTest
{
protected:
    QImage shoot(const QString &name)
    {
        settle();
        return Screenshot::save(window.get(), name);
    }
    QColor at(const QImage &image, QWidget *view, qreal x, qreal y) const
    {
        const QPoint origin = view->mapTo(window.get(), QPoint(0, 0));
        return image.pixelColor(qRound((origin.x() + x) * 2), qRound((origin.y() + y) * 2));
    }
    void expectProbes(const QImage &image, QWidget *view, const QList<Probe> &probes) const
    {
        for (const Probe &p : probes)
            EXPECT_EQ(at(image, view, p.x, p.y).name(), p.expected.name()) << p.what;
    }
};

} // namespace

TEST_F(AccountFormDrawingTest, SignInFieldsButtonAndRules)
{
    auto *login = present(new LoginViewController);
    const QImage image = shoot("account_login_drawing");
    QWidget *view = login->view();
    // Fields at 26 (the view starts under the bar) and 73.5, 48 high; the button 52 under the second, 47.5 high.
    expectProbes(image, view,
                 {
                     {"the mobile field's left border", 21, 50, kFieldBorder},
                     {"inside it, the next pixel is white", 21.5, 50, kWhite},
                     {"white above the shared border", 271, 73, kWhite},
                     {"one border between the two fields", 271, 73.5, kFieldBorder},
                     {"white below the shared border", 271, 74, kWhite},
                     {"the button's first row", 188, 173.5, kDisabled},
                     {"background above the button", 188, 173, kBackground},
                     {"the button's last row", 188, 220.5, kDisabled},
                     {"background under the button", 188, 221, kBackground},
                 });
    // The left rule beside the caption: one device row of RGB(227,227,227).
    const QPoint origin = view->mapTo(window.get(), QPoint(0, 0));
    QList<QColor> ruleRows;
    for (int row = (origin.y() + 230) * 2; row < (origin.y() + 290) * 2; ++row) {
        const QColor c = image.pixelColor((origin.x() + 40) * 2, row);
        if (c != kBackground)
            ruleRows << c;
    }
    ASSERT_EQ(ruleRows.size(), 1);
    EXPECT_EQ(ruleRows.first(), QColor(227, 227, 227));
}

TEST_F(AccountFormDrawingTest, RegistrationAndResetCodeButtonAndActionButtons)
{
    auto *reg = present(new RegisterViewController);
    const QImage regImage = shoot("account_register_drawing");
    // The waiting code button: 97.5 x 28, its right edge 8 inside the code field's (21 + 334), centred on it.
    const QColor waitingBorder(207, 207, 207);
    expectProbes(regImage, reg->view(),
                 {
                     {"field left of the code button", 249, 97.5, kWhite},
                     {"the code button's left border", 249.5, 97.5, waitingBorder},
                     {"the code button's face", 250, 97.5, kDisabled},
                     {"the code button's right border", 346.5, 97.5, waitingBorder},
                     {"field right of the code button", 347, 97.5, kWhite},
                     {"the code button's top border", 300, 83.5, waitingBorder},
                     {"field above the code button", 300, 83, kWhite},
                     // Third field 121 to 169; the register button 52 under it, 47.5 high.
                     {"the register button's last row", 188, 268, kDisabled},
                     {"background under the register button", 188, 268.5, kBackground},
                 });
    reg->dismissViewController(false);
    settle();

    auto *reset = present(new RetrievePasswordViewController);
    const QImage resetImage = shoot("account_reset_drawing");
    expectProbes(resetImage, reset->view(),
                 {
                     {"the confirm button's first row", 188, 192, kDisabled},
                     {"background above the confirm button", 188, 191.5, kBackground},
                     {"the confirm button's last row", 188, 239, kDisabled},
                     {"background under the confirm button", 188, 239.5, kBackground},
                 });
}

// The caption under the sign-in button lies on a half point (30.5 under the button's foot at 221):
// counted from there, its text is inked in the rows it is inked in when the same label is drawn
// alone from a whole point.
TEST_F(AccountFormDrawingTest, TheOtherWaysCaptionIsDrawnAtItsHalfPoint)
{
    auto *login = present(new LoginViewController);
    const QImage image = shoot("account_login_half_points");
    QWidget *view = login->view();
    SignInGround *ground = login->ground();
    ASSERT_EQ(ground, view);
    ASSERT_EQ(ground->captionText(), Strings::localized(QStringLiteral("user_3rd_login")));
    struct Case
    {
        const char *what;
        QRectF frame;
        qreal top;
    } cases[] = {{"other-ways caption", ground->captionFrame(), 221 + 30.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF frame = c.frame;
        ASSERT_EQ(frame.top(), c.top);
        // The label it was, drawn alone from a whole point.
        PlacedLabel copy;
        copy.setFont(ground->captionFont());
        copy.setTextColor(ground->captionColor());
        copy.setAlignment(Qt::AlignCenter);
        copy.setText(ground->captionText());
        copy.setFrame(QRectF(QPointF(), frame.size()));
        const QImage alone = InkExtent::alone(&copy, kBackground);
        const auto own = InkExtent::rows(alone, alone.rect(), kBackground);
        ASSERT_GE(own.first, 0) << "the text is inked";
        const QPoint origin = view->mapTo(window.get(), QPoint(0, 0)) * 2;
        const QRect area(origin.x() + int(frame.left() * 2), origin.y() + int(frame.top() * 2), int(frame.width() * 2),
                         int(frame.height() * 2));
        const auto drawn = InkExtent::rows(image, area, kBackground);
        EXPECT_EQ(drawn.first, own.first);
        EXPECT_EQ(drawn.second, own.second);
    }
}

// The rules beside the other-ways caption end and start 15 from it, wherever its half-point edges
// fall: read along the rules' row, the left rule's last pixel and the right rule's first one.
TEST_F(AccountFormDrawingTest, TheRulesBesideTheCaptionStand15FromItsHalfPointEdges)
{
    auto *login = present(new LoginViewController);
    QWidget *view = login->view();
    SignInGround *ground = login->ground();
    ASSERT_EQ(ground->captionText(), Strings::localized(QStringLiteral("user_3rd_login")));
    // A caption of even width, centred on the odd screen: its edges on half points (the words padded
    // where the face gives them an odd width).
    const QString words = ground->captionText();
    const auto evenWidth = [&] { return std::fmod(ground->captionSize().width(), 2.0) == 0; };
    for (const QString &padding : {QString(), QStringLiteral("."), QStringLiteral(" "), QStringLiteral(".."), QStringLiteral("i")}) {
        ground->setCaption(words + padding, ground->captionFont(), ground->captionColor());
        if (evenWidth())
            break;
    }
    ASSERT_TRUE(evenWidth());
    QResizeEvent relayout(view->size(), view->size()); // laid out again for the caption's width
    QCoreApplication::sendEvent(view, &relayout);
    settle();
    const QImage image = shoot("account_login_rules");
    const QRectF frame = ground->captionFrame();
    ASSERT_NE(frame.left(), std::floor(frame.left()));
    const QColor rule(227, 227, 227);
    const QPoint origin = view->mapTo(window.get(), QPoint(0, 0)) * 2;
    // The rules' row: the one device row of rule colour at x 40.
    int row = -1;
    for (int y = origin.y() + int(frame.top() * 2); y < origin.y() + int(frame.bottom() * 2); ++y)
        if (image.pixelColor(origin.x() + 80, y) == rule)
            row = y;
    ASSERT_GE(row, 0) << "the left rule is drawn";
    const int leftEnd = origin.x() + int(std::lround((frame.left() - 15) * 2));
    const int rightStart = origin.x() + int(std::lround((frame.right() + 15) * 2));
    const struct
    {
        const char *what;
        int x;
        QColor expected;
    } cases[] = {
        {"the left rule's last pixel", leftEnd - 1, rule},
        {"the ground after it", leftEnd, kBackground},
        {"the ground before the right rule", rightStart - 1, kBackground},
        {"the right rule's first pixel", rightStart, rule},
    };
    for (const auto &c : cases)
        EXPECT_EQ(image.pixelColor(c.x, row).name(), c.expected.name()) << c.what;
}

// The registration form's protocol text stands 2.5 above its box, 20 high: counted from that half
// point, its words (plain and link) are inked in the rows they are inked in when the same line is
// drawn alone from a whole point.
TEST_F(AccountFormDrawingTest, TheProtocolTextIsDrawnAtItsHalfPointAboveItsBox)
{
    auto *reg = present(new LoginAndRegisterViewController);
    const QImage image = shoot("account_combined_register_half_points");
    QWidget *view = reg->view();
    LinkTextView *text = reg->protocolText();
    ASSERT_NE(text, nullptr);
    const QRectF box(reg->protocolBox()->geometry());
    struct Case
    {
        const char *what;
        LinkTextView *line;
        qreal top;
    } cases[] = {{"protocol text", text, box.top() - 2.5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QRectF frame = ExactPlacement::frame(c.line);
        ASSERT_EQ(frame.top(), c.top);
        ASSERT_EQ(frame.height(), 20);
        const QPoint origin = view->mapTo(window.get(), QPoint(0, 0)) * 2;
        const QColor background = image.pixelColor(origin.x() + 2 * 5, origin.y() + int(frame.top() * 2));

        LinkTextView copy;
        copy.setFont(Fonts::systemFont(13));
        copy.setTextColor(QColor(130, 130, 130));
        copy.setMarkup(Strings::localized(QStringLiteral("user_agree_user_protocol")));
        copy.setAttribute(Qt::WA_DontShowOnScreen);
        copy.setGeometry(QRect(QPoint(), QSizeF(frame.width(), 20).toSize()));
        copy.show();
        QPixmap alone(copy.size() * 2);
        alone.setDevicePixelRatio(2);
        alone.fill(background);
        copy.render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage own = alone.toImage();
        const auto ownRows = InkExtent::rows(own, own.rect(), background);
        ASSERT_GE(ownRows.first, 0) << "the text is inked";

        const QRect area(origin.x() + int(frame.left() * 2), origin.y() + int(frame.top() * 2), int(frame.width() * 2),
                         int(frame.height() * 2));
        const auto drawn = InkExtent::rows(image, area, background);
        EXPECT_EQ(drawn.first, ownRows.first);
        EXPECT_EQ(drawn.second, ownRows.second);
    }
}

// Each field paints its icon where a left-aligned label 16 in from its left edge, centred on its
// height, drew it: the icon's own ink lands at that offset in the field, for whole- and half-point fields.
TEST_F(AccountFormDrawingTest, EachFieldDrawsItsIconSixteenInAndCentredOnItsHeight)
{
    auto *reg = present(new RegisterViewController);
    const QImage image = shoot("account_field_icons");
    const QList<CustomUITextField *> fields{reg->phoneTextField(), static_cast<CustomUITextField *>(reg->authCodeTextField()),
                                            reg->passwordTextField()};
    for (CustomUITextField *field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        const QPixmap icon = field->leftIcon();
        ASSERT_FALSE(icon.isNull());
        const QSize size = icon.deviceIndependentSize().toSize();
        // Where the icon inks itself, drawn alone on white at ratio 2.
        QPixmap alone(size * 2);
        alone.setDevicePixelRatio(2);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.drawPixmap(0, 0, icon);
        }
        const QImage own = alone.toImage();
        const auto ownRows = InkExtent::rows(own, own.rect());
        const auto ownColumns = InkExtent::columns(own, own.rect());
        ASSERT_GE(ownRows.first, 0);
        // Where a label would stand: 16 in, centred on the field's height (whole points).
        const QPoint origin = field->mapTo(window.get(), QPoint(0, 0));
        const QPoint label(16, (field->height() - size.height()) / 2);
        EXPECT_EQ(field->leftIconRect(), QRect(label, size));
        const QRect square((origin.x()) * 2, origin.y() * 2, field->height() * 2, field->height() * 2);
        const auto rows = InkExtent::rows(image, square);
        const auto columns = InkExtent::columns(image, square);
        EXPECT_EQ(rows.first, label.y() * 2 + ownRows.first);
        EXPECT_EQ(rows.second, label.y() * 2 + ownRows.second);
        EXPECT_EQ(columns.first, label.x() * 2 + ownColumns.first);
        EXPECT_EQ(columns.second, label.x() * 2 + ownColumns.second);
    }
}

// The forgotten-password link is as large as its text, ends where the password field ends, and is
// drawn in the link blue inside its box on the grey ground, with nothing of a button's face.
TEST_F(AccountFormDrawingTest, TheForgottenPasswordLinkIsItsBlueTextRightAlignedUnderTheField)
{
    auto *login = present(new LoginViewController);
    const QImage image = shoot("account_forget_link");
    SignInGround *ground = login->ground();
    const QRect link = ground->linkFrame();
    EXPECT_EQ(link.size(), QFontMetrics(ground->linkFont()).size(Qt::TextShowMnemonic, ground->linkText()));
    EXPECT_EQ(link.right(), login->passwordTextField()->geometry().right());
    const QPoint origin = ground->mapTo(window.get(), link.topLeft());
    const QRect box(origin * 2, link.size() * 2);
    int blue = 0;
    int other = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == QColor(0, 175, 240))
                ++blue;
            else if (InkExtent::inked(c, kBackground) && c.blue() < c.red())
                ++other;
        }
    EXPECT_GT(blue, 20);
    EXPECT_EQ(other, 0);
    // The box's corners are the screen's grey: no face or border is drawn.
    EXPECT_EQ(image.pixelColor(box.topLeft()), kBackground);
    EXPECT_EQ(image.pixelColor(box.bottomRight()), kBackground);
}

// The forgotten-password link's size is kept from one open to the next for its text and font: laid
// out again after either changed, it is as large as the new text in the new font, and back at the
// first size once both are back.
TEST_F(AccountFormDrawingTest, TheForgottenPasswordLinkFollowsItsTextAndFontWhenLaidOutAgain)
{
    auto *login = present(new LoginViewController);
    SignInGround *ground = login->ground();
    QWidget *view = login->view();
    const QString words = ground->linkText();
    const QFont font = ground->linkFont();
    const QColor color = ground->linkColor();
    const QSize first = ground->linkFrame().size();
    EXPECT_EQ(first, QFontMetrics(font).size(Qt::TextShowMnemonic, words));
    const struct {
        const char *what;
        QString text;
        QFont font;
    } steps[] = {
        {"a longer text", words + words, font},
        {"a larger font", words, Fonts::systemFont(20)},
        {"both as before", words, font},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.what);
        ground->setLink(step.text, step.font, color, [] {});
        QResizeEvent again(view->size(), view->size());
        QCoreApplication::sendEvent(view, &again);
        EXPECT_EQ(ground->linkFont().pointSizeF(), step.font.pointSizeF());
        EXPECT_EQ(ground->linkFrame().size(), QFontMetrics(ground->linkFont()).size(Qt::TextShowMnemonic, step.text));
        EXPECT_EQ(ground->linkFrame().right(), login->passwordTextField()->geometry().right());
    }
    EXPECT_EQ(ground->linkFrame().size(), first);
}

// The account buttons draw their title clipped to the rounded face only where the clip shows: each
// draws the pixels of a face that always clips its title, whether the title lies well inside
// the face or reaches past its rounded ends.
TEST(AccountActionButtonDrawing, DrawsAsAFaceThatClipsItsTitle)
{
    struct Case
    {
        const char *what;
        QRectF frame;
        QString title;
        QFont font;
        QColor border;
    };
    const Case cases[] = {
        {"the code button, waiting", QRectF(3.5, 2, 97.5, 28), QStringLiteral("获取验证码"), Fonts::systemFont(14), QColor(207, 207, 207)},
        {"a countdown wider than the code button", QRectF(3.5, 2, 97.5, 28), QStringLiteral("60秒后可重新获取验证码"),
         Fonts::systemFont(14), QColor(0, 175, 240)},
        {"the sign-in button", QRectF(2, 2.5, 334, 47.5), QStringLiteral("登录"), Fonts::boldSystemFont(18), QColor()},
        {"a title taller than its face", QRectF(2, 2, 120, 20), QStringLiteral("注册"), Fonts::boldSystemFont(24), QColor()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QWidget parent;
        parent.resize(400, 80);
        // The button, and one alike without a title: its face and border, on which the title is
        // drawn clipped to the face.
        AccountActionButton *buttons[2];
        for (AccountActionButton *&button : buttons) {
            button = new AccountActionButton(&parent);
            button->setFont(c.font);
            button->setCornerRadius(3);
            button->setEnabled(false);
            button->setTitleColor(QColor(202, 200, 212));
            button->setBorderColor(c.border);
            button->setFrame(c.frame);
        }
        buttons[0]->setText(c.title);
        const auto drawn = [](QWidget *button) {
            QImage image(button->size() * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            image.fill(Qt::white);
            button->render(&image);
            return image;
        };
        QImage expected = drawn(buttons[1]);
        {
            const QRectF face = buttons[1]->faceRect();
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath clip;
            clip.addRoundedRect(face, 3, 3);
            p.setClipPath(clip);
            p.setFont(c.font);
            p.setPen(QColor(202, 200, 212));
            p.drawText(face, Qt::AlignCenter, c.title);
        }
        EXPECT_EQ(drawn(buttons[0]), expected);
        // Again from the kept title.
        EXPECT_EQ(drawn(buttons[0]), expected);
    }
}
