// Phone-size pictures of the form list, the header and slot views in each state and the name editor,
// for people to look at; a few pixels are checked.
#include "FormScreenFixture.h"

#include "Screenshot.h"

#include "Model/SchoolInfo.h"
#include "View/Form/AddInfoView.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class FormScreenshotTest : public FormScreenTest
{
protected:
    // The fixture makes info texts last a hundred times longer, so one could still lie over the
    // picture: it is dismissed first, and the event loop runs before the image is taken.
    QImage shoot(QWidget *w, const QString &name)
    {
        ProgressHUD::dismiss();
        settle();
        return Screenshot::save(w, name);
    }

    // The offset is in points from the centre of w, and is added before the doubling because the
    // image has two pixels to a point. For a 375 by 667 window the centre (187, 333) is read at
    // pixel (374, 666). root must be the widget that was shot and an ancestor of w, or the mapping
    // is wrong.
    static QColor pixel(const QImage &image, QWidget *root, QWidget *w, QPoint offset = {})
    {
        return image.pixelColor(w->mapTo(root, w->rect().center() + offset) * 2);
    }
};

TEST_F(FormScreenshotTest, FormList)
{
    // The reply is in place before the list opens. Its two records differ on purpose of coverage:
    // one has remarks and three schools, the other has neither.
    server.setReply("/api/get_zyb_list", FakeServer::Reply::json(json(R"({"code":0,"data":{"zyb_list":[
      {"zyb_id":"11","title":"冲刺表","score":601,"m_time":"2026-06-20 10:00:00","remarks":"只报南方",
       "sch_list":[{"sch_name":"北京大学"},{"sch_name":"清华大学"},{"sch_name":"复旦大学"}]},
      {"zyb_id":"12","title":"稳妥表","score":588,"m_time":"2026-06-19","remarks":"","sch_list":[]}]}})")));
    auto *list = openPushed(new FormListViewController);
    // The records arrive through the event loop, so a picture taken at once could show no cards.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return list->dataArr().size() == 2; }));
    // The image size and the fixed offsets below hold only for this window size.
    ASSERT_EQ(window->size(), QSize(375, 667));
    QImage image = shoot(window.get(), "form_list");
    EXPECT_EQ(image.size(), QSize(750, 1334));
    // Below the cards lies the grey list background; the card itself is white.
    EXPECT_EQ(pixel(image, window.get(), list->tableView(), {0, 200}), QColor(246, 246, 246));
    auto *card = qobject_cast<FormListCell *>(list->tableView()->cellForRow(TableViewIndexPath{0, 0}));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(pixel(image, window.get(), card, {60, 30}), QColor(Qt::white));
    // The add button's blue.
    const QColor add = pixel(image, window.get(), list->addButton(), {0, -12});
    EXPECT_GT(add.blue(), 200);

    tap(list->editItem());
    shoot(window.get(), "form_list_editing");
}

TEST_F(FormScreenshotTest, HeaderAndSlotsInEachState)
{
    // No navigation controller is made here, so nav stays null; the views are children of the
    // content area and go with the window.
    window = std::make_unique<AppWindow>();
    window->makeKeyAndVisible();
    QWidget *canvas = window->contentArea();
    QPalette grey = canvas->palette();
    grey.setColor(QPalette::Window, QColor(245, 245, 245));
    canvas->setPalette(grey);
    canvas->setAutoFillBackground(true);
    auto *header = new FormListHeaderView(QRect(0, 0, 375, 107), canvas);
    header->setAutoFillBackground(true);
    header->tableViewFrame = QRect(0, 0, 375, 600);
    header->loadSubviews();
    header->setFormDataDict(json(R"({"title":"冲刺表","m_time":"2026-06-20","loc_name":"河南","wl":"li","score":601,"remarks":"只报南方"})"));

    auto makeSlot = [&](int i) {
        // Slots are 152 high and start 157 apart, at 112, 269 and 426, which leaves 5 points
        // between them and under the 107-point header.
        auto *v = new FormSchoolView(QRect(6, 112 + i * 157, 362, 152), canvas);
        v->zyIndex = i;
        v->majorCount = 6;
        v->setTag(20 + i);
        v->isLast = i == 2;
        v->loadSubviews();
        // In view, as the editor makes the slots it shows.
        v->buildParts();
        // The window is already visible, and Qt keeps a child added to a visible parent hidden
        // until it is shown.
        v->show();
        return v;
    };
    auto peking = std::make_shared<SchoolInfo>();
    peking->schId = QStringLiteral("10001");
    peking->schName = QStringLiteral("北京大学");
    peking->schLoc = QStringLiteral("北京");
    peking->adjust = true;
    peking->safeRatio = 0.62;
    peking->toudangYear = 2016;
    peking->toudangScore = 648;
    // Copies the object, not the pointer, so the changes below leave the first school alone; the
    // year 2016 and score 648 carry over.
    auto fudan = std::make_shared<SchoolInfo>(*peking);
    fudan->schName = QStringLiteral("复旦大学");
    fudan->schLoc = QStringLiteral("上海");
    fudan->adjust = false;
    // A negative ratio stands for no known probability, so the slot shows a text saying so in
    // place of a percentage.
    fudan->safeRatio = -1;
    fudan->isPredict = true;

    FormSchoolView *filled = makeSlot(0);
    filled->setMajorList(QJsonDocument::fromJson(R"([{"major_name":"计算机科学与技术"},{"major_name":"数学与应用数学"},
        {"major_name":"物理学"},{"major_name":""},{"major_name":""},{"major_name":""}])").array());
    filled->setSchInfo(peking);
    FormSchoolView *editing = makeSlot(1);
    editing->setSchInfo(fudan);
    // The edit bar is made when edit mode first comes on, so of the three slots only this one has
    // an editView() to check.
    editing->setEditFlag(true);
    FormSchoolView *empty = makeSlot(2);
    header->show();
    settle();

    QImage image = shoot(window.get(), "form_header_and_slots");
    // The letter's blue circle, the white slot and the edit bar over the majors of the second slot.
    EXPECT_EQ(pixel(image, window.get(), filled->indexView(), {-5, 0}), QColor(0, 175, 240));
    // The header's centre (187, 53) plus the offset is its point (287, 93), 14 above its lower
    // edge.
    EXPECT_EQ(pixel(image, window.get(), header, {100, 40}), QColor(Qt::white));
    EXPECT_TRUE(editing->editView()->isVisible());
    EXPECT_TRUE(empty->addSchoolView()->isVisible());
}

TEST_F(FormScreenshotTest, NameEditor)
{
    auto *editor = new EditFormViewController;
    editor->formName = QStringLiteral("冲刺表");
    openPushed(editor);
    QImage image = shoot(window.get(), "form_name_editor");
    // Mapped to the window by hand because the point is counted from the field's corner, not its
    // centre; 300 across is well to the right of the short name.
    const QPoint inField = editor->nameTextField()->mapTo(window.get(), QPoint(300, 10));
    EXPECT_EQ(image.pixelColor(inField * 2), QColor(Qt::white)) << inField.x() << "," << inField.y();
    EXPECT_EQ(pixel(image, window.get(), editor->view(), {0, 250}), QColor(246, 246, 246));
}

} // namespace
