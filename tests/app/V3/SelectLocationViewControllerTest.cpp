/*
 * Tests the province picker: how it groups and filters provinces, which choices it accepts for a
 * given selectType, and what it stores and posts before it closes. openPicker pushes a picker over
 * a plain root, a test taps a row, and SelectionObserver records the post together with the
 * location stored at that moment. Table section 0 holds the located province, so entry s of
 * provinceResultList is table section s + 1 throughout. Rounds that loop over cases drop the
 * window and flush deletes before the next one opens.
 */
#include "ScoreEntryFixture.h"

#include "foundation/IndexedCollation.h"
#include "foundation/Strings.h"
#include "ui/NavigationBar.h"
#include "ui/SectionIndexBar.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kSelected = QStringLiteral("Notification_Selected_Location");

// Records what the picker posts and what "current_location" held at that moment.
class SelectionObserver : public QObject
{
public:
    SelectionObserver()
    {
        // The posted object is a list of two strings, the picker's selectType and then the
        // province. The stored location is read during the post, which is what makes the order of
        // storing and posting visible.
        NotificationCenter::defaultCenter().addObserver(this, kSelected, [this](const QVariant &object) {
            posts << object.toStringList();
            locationAtPost << ToolsUtil::getAppConfig().value("current_location").toString();
        });
    }
    QList<QStringList> posts;
    QStringList locationAtPost;
};

// The picker pushed over a plain screen, as its openers do.
class SelectLocationTest : public ScoreEntryTest
{
protected:
    // The path is set on the class and not on one picker, so it would outlast the test and point
    // later pickers at a file in a deleted temporary directory.
    void TearDown() override
    {
        SelectLocationViewController::setAddressPathForTesting({});
        ScoreEntryTest::TearDown();
    }

    // Replaces the fixture's window and nav, so a picker from an earlier call must not be used
    // afterwards. The type is set before the push, so that it is in place when the picker appears.
    SelectLocationViewController *openPicker(const QString &type)
    {
        window = std::make_unique<AppWindow>();
        nav = new NavigationController(new BaseViewController);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        auto *p = new SelectLocationViewController;
        p->selectType = type;
        nav->pushViewController(p, false);
        settle();
        return p;
    }

    // A province without a name becomes an empty string instead of being skipped, so an index in
    // the result is also the row in its section.
    static QStringList namesOf(const QList<ProvinceInfo> &list)
    {
        QStringList out;
        for (const ProvinceInfo &info : list)
            out << info.provinceName.value_or(QString());
        return out;
    }

    bool pickerOpen() const { return picker() != nullptr; }
};

} // namespace

TEST_F(SelectLocationTest, ProvincesAreGroupedByPinyinInitialWithAnIndex)
{
    SelectLocationViewController *p = openPicker("home");
    const IndexedCollation &collation = IndexedCollation::current();
    const QStringList titles = collation.sectionTitles();
    const auto &sections = p->provinceResultList();
    // There is one section per title, even for letters without provinces, which lets sectionOf use
    // the same index for both lists.
    ASSERT_EQ(sections.size(), titles.size());
    // The extra section is the single located row at the top.
    EXPECT_EQ(p->locationTableView()->numberOfSections(), titles.size() + 1);
    EXPECT_EQ(p->locationTableView()->numberOfRows(0), 1);
    // 31 provinces are left once 香港, 澳门 and 台湾 are taken out.
    EXPECT_EQ(p->provinceInfoList().size(), 31);

    auto sectionOf = [&](const QString &name) {
        for (int s = 0; s < sections.size(); ++s)
            if (namesOf(sections[s]).contains(name))
                return titles[s];
        return QString();
    };
    // 重庆 is the telling one: its first character can also be read with a Z, but the name belongs
    // under C. 陕西 and 山西 share the same letters in pinyin and both go under S.
    const std::pair<QString, QString> filed[] = {{"北京", "B"}, {"重庆", "C"}, {"西藏", "X"}, {"陕西", "S"},
                                                 {"山西", "S"}, {"浙江", "Z"}, {"安徽", "A"}, {"黑龙江", "H"}};
    for (const auto &[name, title] : filed)
        EXPECT_EQ(sectionOf(name), title) << name.toStdString();
    for (const char *gone : {"香港", "澳门", "台湾"})
        EXPECT_EQ(sectionOf(gone), QString()) << gone;
    for (const auto &section : sections) {
        const QStringList names = namesOf(section);
        // Sorting the names again must change nothing, which shows that the section was already in
        // collation order.
        EXPECT_EQ(names, collation.sortedNames(names));
    }

    SectionIndexBar *bar = p->locationTableView()->sectionIndexBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->titles(), collation.sectionIndexTitles());
    // The same h picks the button in the index bar and the entry in sections; the table section to
    // scroll to is h + 1.
    const int h = int(titles.indexOf("H"));
    QTest::mouseClick(bar->buttonForIndex(h), Qt::LeftButton);
    settle();
    // 海南, 河北 ... start at the top of the list.
    EXPECT_NEAR(p->locationTableView()->contentOffset(), p->locationTableView()->rectForSection(h + 1).top(), 1.0);
    // Rules out the case where the comparison above passes because both values are 0 and nothing
    // scrolled.
    EXPECT_GT(p->locationTableView()->contentOffset(), 0);
    // The six are 海南, 河北, 河南, 黑龙江, 湖北 and 湖南.
    EXPECT_EQ(namesOf(sections[h]).size(), 6);
}

TEST_F(SelectLocationTest, HongKongMacaoAndTaiwanAreDroppedWhateverFollows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("address.plist");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>address</key><array>";
    // Names to drop stand first, last and side by side (澳门, 台湾省), in long and short forms, so a
    // removal that skips the entry after it would leave one behind.
    for (const char *name : {"香港特别行政区", "广东省", "澳门", "台湾省", "湖南", "台湾"})
        xml += QString("<dict><key>name</key><string>%1</string></dict>").arg(QString::fromUtf8(name));
    xml += "</array></dict></plist>";
    file.write(xml.toUtf8());
    // Closing writes out buffered data, so the picker reads a complete file.
    file.close();
    SelectLocationViewController::setAddressPathForTesting(path);

    SelectLocationViewController *p = openPicker("home");
    EXPECT_EQ(namesOf(p->provinceInfoList()), QStringList({"广东省", "湖南"}));

    SelectionObserver observer;
    tapPickerRow(p, "广东省"); // shown, stored and posted without "省"
    EXPECT_EQ(observer.posts, QList<QStringList>({{"home", "广东"}}));
    EXPECT_EQ(app("current_location").toString(), "广东");
}

TEST_F(SelectLocationTest, ChoiceIsStoredAndPostedBeforeThePickerPops)
{
    SelectionObserver observer;
    SelectLocationViewController *p = openPicker("submit_gaokao");
    tapPickerRow(p, "湖北");
    EXPECT_EQ(observer.posts, QList<QStringList>({{"submit_gaokao", "湖北"}}));
    // 湖北 was already stored when the post arrived, so a listener can read the new location from
    // the config.
    EXPECT_EQ(observer.locationAtPost, QStringList({"湖北"}));
    EXPECT_FALSE(pickerOpen());
}

TEST_F(SelectLocationTest, TibetAndZhejiangAreRefusedForHomeButNotForScoreLines)
{
    struct Case
    {
        QString type;
        QString name;
        bool chosen;
    };
    // 浙江 is refused for both home and submit_gaokao, while 西藏 is refused for home but accepted for
    // submit_scoreline: the type decides, not the name alone.
    const Case cases[] = {{"home", "西藏", false}, {"home", "浙江", false}, {"submit_gaokao", "浙江", false},
                          {"submit_scoreline", "西藏", true}, {"submit_scoreline", "四川", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.type + " " + c.name).toStdString());
        TempHome fresh;
        // 河南 is not among the names tapped below, so any write to the stored location would show.
        setApp("current_location", "河南");
        SelectionObserver observer;
        SelectLocationViewController *p = openPicker(c.type);
        if (!c.chosen) {
            const auto &sections = p->provinceResultList();
            for (int s = 0; s < sections.size(); ++s) {
                const int r = int(namesOf(sections[s]).indexOf(c.name));
                if (r < 0)
                    continue;
                // The row is brought into view before its cell is asked for, because the cell must
                // not be null below. The + 1 steps over the located row's section.
                p->locationTableView()->scrollToRow({s + 1, r});
                settle();
                TableViewCell *cell = p->locationTableView()->cellForRow({s + 1, r});
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
                // The refusal note is found by its text among the cell's labels, so the check does
                // not depend on how the cell is laid out.
                bool noted = false;
                for (QLabel *label : cell->findChildren<QLabel *>())
                    noted = noted || label->text() == Strings::localized("select_location_not_support");
                EXPECT_TRUE(noted);
            }
        }
        tapPickerRow(p, c.name);
        if (c.chosen) {
            // An accepted submit_scoreline choice reaches listeners only through the post;
            // submit_gaokao, in the test before this one, also stores it.
            EXPECT_EQ(observer.posts, QList<QStringList>({{c.type, c.name}}));
            EXPECT_FALSE(pickerOpen());
        } else {
            EXPECT_TRUE(observer.posts.isEmpty());
            EXPECT_TRUE(pickerOpen());
        }
        EXPECT_EQ(app("current_location").toString(), "河南"); // never stored for these
        window.reset();
        flushDeletes();
    }
}

TEST_F(SelectLocationTest, LocatedRowChoosesTheLocatedProvinceUnlessEmptyOrRefused)
{
    struct Case
    {
        QString located;
        QString type;
        bool chosen;
    };
    // An empty location is refused whatever the type, but 西藏 depends on it, as it does in the
    // list.
    const Case cases[] = {{"四川", "home", true}, {"", "home", false}, {"", "submit_scoreline", false},
                          {"西藏", "home", false}, {"西藏", "submit_scoreline", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.type + " [" + c.located + "]").toStdString());
        TempHome fresh;
        // For the empty case the key is left unset instead of being stored as an empty string.
        if (!c.located.isEmpty())
            setApp("current_true_location", c.located);
        SelectionObserver observer;
        SelectLocationViewController *p = openPicker(c.type);
        TableViewCell *row = p->locationTableView()->cellForRow({0, 0});
        ASSERT_NE(row, nullptr);
        // The row shows the located province, or nothing; a screen reader hears what the row is and
        // the province, or that locating failed.
        const QString rowName = Strings::localized("select_location_located_row");
        const QString failed = Strings::localized("select_location_locate_failed");
        // If a lookup gave back the key itself, the name checks below would compare key with key
        // and still pass; these two lines rule that out.
        EXPECT_NE(rowName, "select_location_located_row");
        EXPECT_NE(failed, "select_location_locate_failed");
        const QString shown = c.located.isEmpty() ? failed : c.located;
        auto *label = row->findChild<QLabel *>("locatedProvinceLabel");
        ASSERT_NE(label, nullptr);
        // On failure the label stays empty, and only the accessible name carries the failure text.
        EXPECT_EQ(label->text(), c.located);
        EXPECT_TRUE(label->isVisibleTo(row));
        EXPECT_EQ(row->accessibleName(), rowName + ", " + shown);
        // Asks through the accessibility interface as well, since that is the route a screen
        // reader takes, and it must agree with the widget's property.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(row)->text(QAccessible::Name), rowName + ", " + shown);
        tap(row);
        if (c.chosen)
            EXPECT_EQ(observer.posts, QList<QStringList>({{c.type, c.located}}));
        else
            EXPECT_TRUE(observer.posts.isEmpty());
        EXPECT_EQ(pickerOpen(), !c.chosen);
        window.reset();
        flushDeletes();
    }
}

TEST_F(SelectLocationTest, WizardPickerTurnsTheTitleBlackWhileShown)
{
    window = std::make_unique<AppWindow>();
    nav = new NavigationController(new BaseViewController);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    auto *p = new SelectLocationViewController;
    p->selectType = "home";
    // The flag has to be set before the push, which openPicker leaves no room for, so the window
    // is built by hand here.
    p->isOpenFromNewForm = true;
    nav->pushViewController(p, false);
    settle();
    // The label belongs to the navigation bar, which the screens on the stack share, so a colour
    // set by the picker would stay after it leaves unless it is put back.
    QLabel *title = nav->navigationBar()->titleLabel();
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(nav->navigationBar()->title(), Strings::localized("select_location_title"));
    nav->popViewController(false);
    settle();
    // Back on the root screen the title is white again.
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white));
}
