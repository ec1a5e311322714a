#include "TestResultViewController.h"

#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/V3/HomeV3ViewController.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Network/UserNetworkUtil.h"
#include "Util/RecommendFilter.h"
#include "Util/ToolsUtil.h"
#include "View/ClearButton.h"
#include "View/ExactImageView.h"
#include "View/HairlineBorder.h"
#include "View/KeptLinesLabel.h"
#include "View/PlacedSheetButton.h"
#include "View/TestJobHeader.h"
#include "View/TestLettersView.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"
#include "ui/AlertController.h"
#include "ui/Animations.h"
#include "ui/AttributedLabel.h"
#include "ui/BarButtonItem.h"
#include "ui/ExactPlacement.h"
#include "ui/FadingNavigationController.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/Images.h"
#include "ui/NavigationController.h"
#include "ui/NavigationItem.h"
#include "ui/PointerScroller.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"
#include "ui/AccessibleTraits.h"

#include <QJsonArray>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString &descriptionPathOverride()
{
    static QString path;
    return path;
}

// The types' roles and descriptions. The bundled file never changes while the app runs: it is read
// and parsed once, not at every open of a result.
QVariantMap descriptions()
{
    if (!descriptionPathOverride().isEmpty())
        return ResourceReader::readJsonText(descriptionPathOverride()).toMap();
    static const QVariantMap bundled =
        ResourceReader::readJsonText(ResourceReader::pathForResource(QStringLiteral("testDesc"), QStringLiteral("js"))).toMap();
    return bundled;
}

QFont light(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Light"), size);
}

QFont medium(qreal size)
{
    return Fonts::fontWithName(QStringLiteral("STHeitiSC-Medium"), size);
}

QString text(const QVariant &value)
{
    return ToolsUtil::checkIsNull(value) ? QString() : value.toString();
}

// A white band edged in light grey, as the page's headers are drawn. It paints its edge itself,
// under what it holds (nothing it holds reaches its edges): an inner frame and an overlay for the
// edge cost two more widgets to make, show and paint in every header. Its white is its palette's: a
// band with a style sheet of its own would restyle all it holds each time the table puts it in
// place. It is made in the table's viewport, where it is shown: made apart and moved in, its fonts
// and colours would be resolved again over all it holds.
class BorderedBand : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        HairlineBorder::paint(painter, ExactPlacement::drawnRect(this), QColor(220, 220, 220));
    }
};

QWidget *borderedBand(TableView *table, int width, int height)
{
    auto *band = new BorderedBand(table->viewport());
    ViewBackground::fill(band, Qt::white);
    band->resize(width, height);
    return band;
}

// A label's text colour through its palette. Its text role is named: inside a table a label would
// otherwise take the viewport's base role and draw in the palette's text colour.
void setTextColour(QLabel *label, const QColor &color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setForegroundRole(QPalette::WindowText);
}

// A cell's ground through its palette, which the cell paints (a style sheet of its own would restyle
// the cell and its labels when the table takes it in).
void setGround(TableViewCell *cell, const QColor &color)
{
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Base, color);
    cell->setPalette(palette);
}

// Its lines are kept laid out between paints: the summary's wrapped texts are painted in every frame
// of the open, and a QLabel lays its text out again at each paint.
QLabel *plainLabel(QWidget *parent, const QString &value, const QFont &font, const QColor &color,
                   Qt::Alignment alignment = Qt::AlignCenter)
{
    auto *label = new KeptLinesLabel(value, parent);
    label->setFont(font);
    label->setAlignment(alignment);
    setTextColour(label, color);
    return label;
}

int measuredHeight(const QString &value, const QFont &font, qreal width)
{
    return int(std::ceil(AttributedString(value, font).sizeForWidth(width).height()));
}

} // namespace

TestResultViewController::TestResultViewController(QObject *parent)
    : BaseViewController(parent)
{
    setTitle(Strings::localized("test_result_title"));
}

void TestResultViewController::setDescriptionPathForTesting(const QString &path)
{
    descriptionPathOverride() = path;
}

void TestResultViewController::configureData()
{
    static const struct
    {
        const char *letter;
        QColor colour;
        const char *key;
    } kLetters[] = {{"E", QColor(255, 144, 0), "test_result_e"},  {"I", QColor(166, 206, 224), "test_result_i"},
                    {"N", QColor(3, 169, 244), "test_result_n"},  {"S", QColor(176, 128, 103), "test_result_s"},
                    {"F", QColor(250, 85, 0), "test_result_f"},   {"T", QColor(56, 115, 154), "test_result_t"},
                    {"J", QColor(119, 81, 207), "test_result_j"}, {"P", QColor(81, 197, 65), "test_result_p"}};
    textColorArr.clear();
    textArr.clear();
    for (const auto &entry : kLetters) {
        textColorArr.insert(QString::fromLatin1(entry.letter), entry.colour);
        textArr.insert(QString::fromLatin1(entry.letter), Strings::localized(entry.key));
    }
    resultDict = descriptions();
    selectedArr.clear();
    m_baseHeight = Screen::width() / 375.0 * 484;
    if (text(typeEntry().value(QStringLiteral("role"))).contains(u'\n'))
        m_baseHeight += 20;
}

QVariantMap TestResultViewController::typeEntry() const
{
    return resultDict.value(finalResultString).toMap();
}

QColor TestResultViewController::getTextColor(int index) const
{
    if (index < 0 || index >= finalResultString.size())
        return {};
    return textColorArr.value(finalResultString.mid(index, 1));
}

QString TestResultViewController::getText(int index) const
{
    if (index < 0 || index >= finalResultString.size())
        return {};
    return textArr.value(finalResultString.mid(index, 1));
}

void TestResultViewController::initUI()
{
    setTitle(Strings::localized("test_result_title"));
    m_testAgainButton = new BarButtonItem(Strings::localized("test_result_test_again"));
    m_testAgainButton->setObjectName(QStringLiteral("testAgainButton"));
    connect(m_testAgainButton, &QPushButton::clicked, this, &TestResultViewController::gotoTestAgain);
    navigationItem()->setRightBarButtonItem(m_testAgainButton);

    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new TableView(TableView::Style::Grouped, view());
    PointerScroller::of(m_tableView)->setShowsIndicators(false);
    m_tableView->setObjectName(QStringLiteral("testResultTable"));
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    m_tableView->setDelegate(this);
    m_tableView->setDataSource(this); // loads the rows
    layout->addWidget(m_tableView);
    getTestResult();
}

void TestResultViewController::getTestResult()
{
    const QVariantMap user = ToolsUtil::getUserConfig();
    BaseRequestInfo info;
    auto field = [&user](const char *key) -> std::optional<QString> {
        const QVariant value = user.value(QString::fromLatin1(key));
        if (ToolsUtil::checkIsNull(value))
            return std::nullopt;
        return value.toString();
    };
    info.wenli = field("user_wenli");
    info.token = field("user_token");
    info.reserveField1 = finalResultString;
    info.diploma = field("user_diploma");
    QPointer<TestResultViewController> self(this);
    UserNetworkUtil().getTestResult2Major(info, [self](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        ++self->m_answers;
        const QJsonValue jobs = answer ? answer->value(QStringLiteral("data")).toObject().value(QStringLiteral("job_list"))
                                       : QJsonValue();
        if (!jobs.isArray())
            return;
        self->dataArr = jobs.toArray().toVariantList();
        if (self->m_tableView)
            self->m_tableView->reloadData();
    });
}

// ---------------------------------------------------------------- storing and leaving

void TestResultViewController::gotoDone()
{
    // A filter first written here starts from what readers use while none is stored, so that it
    // never stands for a profile of the type alone.
    QVariantMap set = RecommendFilter::isStored() ? QVariantMap() : RecommendFilter::defaults(false);
    set.insert(QStringLiteral("cp_result"), finalResultString);
    addAnalyticsEvent(QStringLiteral("tested_finish"));
    RecommendFilter::merge(set, {}, {{QStringLiteral("cp_result"), finalResultString}});
}

bool TestResultViewController::navigationShouldPopOnBackButton()
{
    if (testAgainFlag)
        return false;
    gotoDone();
    NavigationController *nav = navigationController();
    if (!nav)
        return false;
    ViewController *recommend = nullptr;
    ViewController *dashboard = nullptr;
    for (ViewController *screen : nav->viewControllers()) {
        // The career home is named rather than included: it lives with the careers, which open the
        // test, and it may be any subclass of that name.
        if (qobject_cast<SchMajViewController *>(screen) || screen->inherits("CareerMainViewController")) {
            nav->popToViewController(screen, false);
            return false;
        }
        if (qobject_cast<RecommendSchMajorViewController *>(screen))
            recommend = screen;
        if (qobject_cast<HomeV3ViewController *>(screen))
            dashboard = screen;
    }
    if (recommend)
        nav->popToViewController(recommend, false);
    else if (dashboard)
        nav->popToViewController(dashboard, false);
    else
        nav->popToRootViewController(true);
    return false;
}

void TestResultViewController::gotoTestAgain()
{
    auto *alert = AlertController::alert(Strings::localized("test_result_clear_title"),
                                         Strings::localized("test_result_alert_test_again"));
    QPointer<TestResultViewController> self(this);
    alert->addAction(Strings::localized("action_no"), AlertController::ActionStyle::Cancel);
    alert->addAction(Strings::localized("action_yes"), AlertController::ActionStyle::Default, [self] {
        if (self)
            self->gotoTestAgainConfirmed();
    });
    alert->show(view());
}

void TestResultViewController::gotoTestAgainConfirmed()
{
    addAnalyticsEvent(QStringLiteral("tested_retest"));
    finalResultString.clear();
    const QVariantMap seed = RecommendFilter::isStored() ? QVariantMap() : RecommendFilter::defaults(false);
    RecommendFilter::merge(seed, {QStringLiteral("cp_result")}, {{QStringLiteral("cp_result"), QString()}});
    testAgainFlag = true;
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

// ---------------------------------------------------------------- buttons

void TestResultViewController::touchShowAll()
{
    showAllFlag = !showAllFlag;
    if (showAllFlag)
        addAnalyticsEvent(QStringLiteral("tested_show_all_result"));
    if (m_tableView)
        m_tableView->reloadData();
}

void TestResultViewController::touchDownShowAll(PlacedSheetButton *button)
{
    button->setFaceSheet(button->faceSheet() + QStringLiteral("QPushButton { background-color: rgb(0, 175, 240); }"));
}

void TestResultViewController::doButton(QPushButton *button)
{
    addAnalyticsEvent(QStringLiteral("tested_show_major"));
    const int section = button->property("tag").toInt() - 100;
    const QString key = QString::number(section);
    if (selectedArr.contains(key)) {
        selectedArr.removeAll(key);
        m_toggledSection = -1;
    } else {
        selectedArr.append(key);
        m_toggledSection = section;
    }
    if (m_tableView)
        m_tableView->reloadData();
    m_toggledSection = -1;
}

// ---------------------------------------------------------------- table

int TestResultViewController::numberOfSections(TableView *)
{
    return 1 + (dataArr ? int(dataArr->size()) : 0);
}

QVariantList TestResultViewController::majorsOf(int section) const
{
    if (!dataArr || section < 1 || section > dataArr->size())
        return {};
    return dataArr->at(section - 1).toMap().value(QStringLiteral("major_list")).toList();
}

int TestResultViewController::numberOfRows(TableView *, int section)
{
    if (section == 0)
        return 2;
    return selectedArr.contains(QString::number(section)) ? int(majorsOf(section).size()) : 0;
}

TableViewCell *TestResultViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    if (indexPath.section == 0) {
        // The gap and the jobs' title are the same at every reload: each has an identifier of its
        // own, so the cell a reload hands back already shows its row.
        const QString identifier = indexPath.row == 0 ? QStringLiteral("testGap") : QStringLiteral("testSuitJob");
        if (TableViewCell *shown = table->dequeueReusableCell(identifier))
            return shown;
        auto *cell = new TableViewCell(identifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        if (indexPath.row == 0) {
            // A grey gap between the summary and the jobs: nothing to read or press.
            AccessibleTraits::setDecorative(cell);
            setGround(cell, QColor(246, 246, 246));
            cell->setSeparatorInset(-1);
        } else {
            cell->setObjectName(QStringLiteral("suitJobCell"));
            setGround(cell, Qt::white);
            new HairlineBorder(cell, QColor(238, 238, 238));
            QLabel *label = cell->textLabel();
            label->setText(Strings::localized("test_result_suit_job"));
            label->setFont(medium(15));
            setTextColour(label, QColor(57, 57, 74));
            label->setContentsMargins(5, 0, 0, 0);
        }
        return cell;
    }
    auto *cell = new TableViewCell;
    const QVariantMap major = majorsOf(indexPath.section).value(indexPath.row).toMap();
    setGround(cell, QColor(246, 246, 246));
    QLabel *label = cell->textLabel();
    label->setText(text(major.value(QStringLiteral("major_name"))));
    label->setFont(light(Screen::scaled(15)));
    setTextColour(label, QColor(158, 158, 174));
    label->setContentsMargins(15, 0, 0, 0);
    return cell;
}

qreal TestResultViewController::heightForRow(TableView *, const TableViewIndexPath &indexPath)
{
    if (indexPath.section == 0)
        return indexPath.row == 0 ? 4 : 46;
    return Screen::scaled(60);
}

qreal TestResultViewController::descriptionHeight() const
{
    return measuredHeight(text(typeEntry().value(QStringLiteral("desc"))), light(13), Screen::width() - 44);
}

qreal TestResultViewController::heightForHeader(TableView *, int section)
{
    if (section == 0)
        return showAllFlag ? m_baseHeight + descriptionHeight() - Screen::scaled(60) : m_baseHeight;
    return Screen::scaled(60);
}

qreal TestResultViewController::heightForFooter(TableView *, int)
{
    return 0.2;
}

namespace {

constexpr char kHeaderKey[] = "testHeaderKey";

} // namespace

QWidget *TestResultViewController::viewForHeader(TableView *table, int section)
{
    Q_UNUSED(table)
    QWidget *header = section == 0 ? makeSummaryHeader() : makeJobHeader(section);
    header->setProperty(kHeaderKey, headerKey(section));
    return header;
}

QString TestResultViewController::headerKey(int section) const
{
    if (section == 0)
        return finalResultString + (showAllFlag ? QStringLiteral("/all") : QStringLiteral("/short"));
    const QVariantMap job = dataArr ? dataArr->value(section - 1).toMap() : QVariantMap();
    return QStringLiteral("%1/%2/%3")
        .arg(text(job.value(QStringLiteral("zhineng_name"))))
        .arg(majorsOf(section).size())
        .arg(selectedArr.contains(QString::number(section)) ? 1 : 0);
}

// The summary is the same before and after the jobs come in, and a job header the same until its
// majors are unfolded or folded: a reload keeps them rather than making and painting them again.
// A header whose arrow turns is made again, so that it turns.
bool TestResultViewController::headerIsCurrent(TableView *, int section, QWidget *header)
{
    return section != m_toggledSection && header->property(kHeaderKey).toString() == headerKey(section);
}

void TestResultViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    if (indexPath.section == 0)
        return;
    addAnalyticsEvent(QStringLiteral("tested_show_major_detail"));
    presentMajor(majorsOf(indexPath.section).value(indexPath.row).toMap());
}

void TestResultViewController::presentMajor(const QVariantMap &major)
{
    auto *page = new MajorViewController;
    page->majorId = text(major.value(QStringLiteral("major_id")));
    page->diplomaType = text(major.value(QStringLiteral("diploma")));
    presentViewController(new FadingNavigationController(page), true);
}

// ---------------------------------------------------------------- headers

QWidget *TestResultViewController::makeSummaryHeader()
{
    const int w = Screen::width();
    QWidget *band = borderedBand(m_tableView, w, int(std::ceil(heightForHeader(m_tableView, 0))));
    band->setObjectName(QStringLiteral("testSummaryHeader"));

    // The title, the type in large letters of their own colours. The type is looked for in the
    // formatted text (and the range clamped), whatever the localised format puts before it.
    const QString titleText = Strings::format(Strings::localized("test_result_my_result"), {finalResultString});
    AttributedString title(titleText, light(Screen::scaled(20)), QColor(102, 102, 118));
    const int at = finalResultString.isEmpty() ? -1 : int(titleText.indexOf(finalResultString));
    if (at >= 0) {
        for (int i = 0; i < finalResultString.size(); ++i) {
            title.setFont(light(Screen::scaled(40)), at + i, 1);
            if (getTextColor(i).isValid())
                title.setColor(getTextColor(i), at + i, 1);
        }
    }
    auto *titleLabel = new AttributedLabel(band);
    titleLabel->setObjectName(QStringLiteral("testResultTitle"));
    titleLabel->setAttributedText(title);
    titleLabel->setAlignment(Qt::AlignCenter);
    AttributedString large(titleText, light(Screen::scaled(40)));
    const int titleHeight = int(std::ceil(large.sizeForWidth(w).height()));
    titleLabel->setGeometry(0, qRound(Screen::scaled(20)), w, titleHeight);

    // The letters in their circles, with their names under them.
    const int count = int(finalResultString.size());
    const int circleTop = titleLabel->geometry().bottom() + 1 + 20;
    const int nameTop = circleTop + 32 + qRound(Screen::scaled(10));
    // Centred on a half point when the free width is odd: each circle and its name are drawn there.
    const qreal firstLeft = (w - 32 * count - 12 * (count - 1)) / 2.0;
    // One view paints the circles and the names: a label each, placed on half points, cost their
    // making, polish and a drawing moved through a picture of its own at every open.
    QList<TestLettersView::Letter> letters;
    for (int i = 0; i < count; ++i)
        letters.append({finalResultString.mid(i, 1), getText(i), getTextColor(i).isValid() ? getTextColor(i) : QColor(158, 158, 174)});
    auto *letterRow = new TestLettersView(letters, firstLeft, nameTop - circleTop, band);
    letterRow->setGeometry(0, circleTop, w, nameTop + 32 - circleTop);

    const QVariantMap entry = typeEntry();
    const QString roleText = text(entry.value(QStringLiteral("role")));
    auto *role = plainLabel(band, roleText, medium(Screen::scaled(26)), QColor(0, 175, 240));
    role->setObjectName(QStringLiteral("testRole"));
    role->setWordWrap(true);
    const int roleTop = nameTop + 32 + qRound(Screen::scaled(40));
    role->setGeometry(0, roleTop, w, qMax(measuredHeight(roleText, role->font(), w), 1));

    auto *notice = plainLabel(band, Strings::localized("test_result_alert"), light(14), QColor(181, 181, 181));
    const int noticeTop = role->geometry().bottom() + 1 + qRound(Screen::scaled(26));
    notice->setGeometry(0, noticeTop, w, 20);

    auto *description = plainLabel(band, text(entry.value(QStringLiteral("desc"))), light(13), QColor(79, 74, 107),
                                   Qt::AlignHCenter | Qt::AlignTop);
    description->setObjectName(QStringLiteral("testDescription"));
    description->setWordWrap(true);
    const int descTop = notice->geometry().bottom() + 1 + qRound(Screen::scaled(32));
    description->setGeometry(22, descTop, w - 44, showAllFlag ? int(std::ceil(descriptionHeight())) : 60);

    const QString buttonStyle = QStringLiteral("QPushButton { color: rgb(202, 200, 212); background-color: white; "
                                               "border: 1px solid rgb(202, 200, 212); border-radius: 4px; }"
                                               "QPushButton:pressed { color: white; }");
    // Its face is drawn by the sheet's stand-in: a sheet of its own would polish the button, and the
    // band it lies in, through the sheet's rules at every open.
    auto *showAll = new PlacedSheetButton(band);
    showAll->setText(showAllFlag ? Strings::localized("collapse") : Strings::localized("show_all"));
    showAll->setObjectName(QStringLiteral("testShowAllButton"));
    showAll->setFont(light(14));
    showAll->setFaceSheet(buttonStyle);
    // Centred: on a screen of odd width its face is drawn from a half point.
    ExactPlacement::place(showAll, QRectF((w - 108) / 2.0, description->geometry().bottom() + 1 + 10, 108, 28));
    connect(showAll, &QPushButton::pressed, this, [this, showAll] { touchDownShowAll(showAll); });
    connect(showAll, &QPushButton::clicked, this, &TestResultViewController::touchShowAll, Qt::QueuedConnection);
    return band;
}

QWidget *TestResultViewController::makeJobHeader(int section)
{
    const int w = Screen::width();
    const int h = int(std::ceil(Screen::scaled(60)));
    const QVariantMap job = dataArr ? dataArr->value(section - 1).toMap() : QVariantMap();
    const QString jobName = text(job.value(QStringLiteral("zhineng_name")));
    const int majorCount = int(majorsOf(section).size());
    const QString matchText = Strings::format(Strings::localized("test_result_match_major"), {majorCount});
    // Made in the table's viewport, where it is shown: made apart and moved in, its fonts and colours
    // would be resolved again over all it holds.
    auto *band = new TestJobHeader({jobName, medium(Screen::scaled(16)), QColor(0, 175, 240)},
                                   {matchText, light(14), QColor(202, 200, 212)}, w, h, m_tableView->viewport());
    band->setObjectName(QStringLiteral("testJobHeader%1").arg(section));

    const bool unfolded = selectedArr.contains(QString::number(section));
    // 5.5 x 10, its right edge 10 inside the header's, at its half-point place.
    auto *arrow = new ExactImageView(Images::named(QStringLiteral("right_grey")), band);
    arrow->setObjectName(QStringLiteral("testJobArrow"));
    arrow->setFrame(QRectF(w - 10 - 5.5, (Screen::scaled(60) - 10) / 2.0, 5.5, 10));
    if (unfolded && section == m_toggledSection) {
        QPointer<ExactImageView> turning(arrow);
        Animations::animateValue(arrow, 0, 90, 500, [turning](qreal degrees) {
            if (turning)
                turning->setRotation(degrees);
        });
    } else {
        arrow->setRotation(unfolded ? 90 : 0);
    }

    // Draws nothing: the header under it shows the job.
    QPushButton *button = new ClearButton(band);
    button->setObjectName(QStringLiteral("testJobButton"));
    button->setProperty("tag", section + 100);
    button->setGeometry(0, 0, w, h);
    button->setAccessibleName(jobName + QStringLiteral("，") + matchText);
    button->setCheckable(false);
    button->setAccessibleDescription(unfolded ? Strings::localized("collapse") : Strings::localized("show_all"));
    // Queued: the tap reloads the table, which replaces this header and its button.
    QPointer<QPushButton> tapped(button);
    connect(
        button, &QPushButton::clicked, this,
        [this, tapped] {
            if (tapped)
                doButton(tapped);
        },
        Qt::QueuedConnection);
    return band;
}
