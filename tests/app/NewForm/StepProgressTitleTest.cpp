// The step indicator in the wizard's bar: one view paints the step picture and the three step names,
// as the picture and the labels it stands for drew them, and screen readers still read each name as a
// text of its own where it is seen.
#include "WizardFixture.h"

#include "Controller/Form/NewForm/StepProgressTitle.h"
#include "Controller/Form/NewForm/NewFormStyle.h"
#include "ui/Images.h"

#include <QAccessible>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using StepProgressTitleTest = WizardTest;

const QStringList kNames{QStringLiteral("输入分数"), QStringLiteral("选择职业"), QStringLiteral("智能分析")};

QImage drawn(QWidget *view)
{
    QImage image(view->size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The same indicator made of a picture label and a label sized to its text for each name, each name
// centred on its anchor (5 in from the picture's ends, and its middle) 12 over the picture.
std::unique_ptr<QWidget> labelsOf(const QString &picture, int width, int height)
{
    auto holder = std::make_unique<QWidget>();
    holder->resize(width, height);
    auto *image = new QLabel(holder.get());
    const QPixmap pix = Images::named(picture);
    image->setPixmap(pix);
    image->resize(pix.deviceIndependentSize().toSize());
    image->move((width - image->width()) / 2, height - 2 - image->height());
    const qreal anchors[3] = {image->x() + 5.0, image->x() + image->width() / 2.0, image->x() + image->width() - 5.0};
    for (int i = 0; i < 3; ++i) {
        QLabel *name = NewFormStyle::label(kNames.at(i), 11, NewFormStyle::kGrey, holder.get());
        name->move(qRound(anchors[i] - name->width() / 2.0), image->y() - 12 - name->height());
    }
    return holder;
}

TEST_F(StepProgressTitleTest, PaintsThePictureAndNamesAsTheirLabelsDidForEveryStep)
{
    for (const int width : {375, 414, 320}) {
        StepProgressTitle title(kNames, width, nullptr);
        for (const char *picture : {"volunteer_progress_one", "volunteer_progress_two", "volunteer_progress_three"}) {
            SCOPED_TRACE(std::string(picture) + " at " + std::to_string(width));
            title.setStepPicture(QString::fromLatin1(picture));
            EXPECT_EQ(title.pictureName(), QString::fromLatin1(picture));
            const std::unique_ptr<QWidget> labels = labelsOf(QString::fromLatin1(picture), width, title.height());
            const QImage painted = drawn(&title);
            const QImage expected = drawn(labels.get());
            ASSERT_EQ(painted.size(), expected.size());
            EXPECT_TRUE(painted == expected) << "the painted indicator differs from its labels";
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(title.nameRect(i), labels->findChildren<QLabel *>().at(i + 1)->geometry()) << i;
        }
    }
}

TEST_F(StepProgressTitleTest, TheBarsNamesAreReadAsTextsWhereTheyAreDrawn)
{
    openWizard();
    tap(wizard->firstShowView()->startButton());
    flushDeletes();
    auto *title = qobject_cast<StepProgressTitle *>(wizard->progressImageView());
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isVisible()) << "shown in the bar";
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(title);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(QAccessible::Name), kNames.join(QLatin1Char(' ')));
    ASSERT_EQ(view->childCount(), 3) << "one text for each name, none for the picture";
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        QAccessibleInterface *name = view->child(i);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->role(), QAccessible::StaticText);
        EXPECT_EQ(name->text(QAccessible::Name), kNames.at(i));
        EXPECT_EQ(name->rect(), QRect(title->mapToGlobal(title->nameRect(i).topLeft()), title->nameRect(i).size()));
        EXPECT_FALSE(name->state().invisible);
        EXPECT_TRUE(title->rect().contains(title->nameRect(i))) << "inside the bar";
        EXPECT_LT(title->nameRect(i).bottom(), title->pictureRect().top()) << "over the picture";
    }
    // The names keep their places as the picture changes with the steps.
    const QRect first = title->nameRect(0);
    tap(wizard->inputVC()->actionButton());
    ASSERT_TRUE(TestUtil::waitUntil([&] { return wizard->selectTradeVC() != nullptr; }));
    EXPECT_EQ(title->pictureName(), QStringLiteral("volunteer_progress_two"));
    EXPECT_EQ(title->nameRect(0), first);
    EXPECT_EQ(view->child(0)->text(QAccessible::Name), kNames.at(0));
}

} // namespace
