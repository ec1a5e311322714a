/*
 * Groups the provinces of a property list into collated sections, shows them in a table and
 * announces the chosen one. configureData has to fill the sections before initUI loads the table,
 * because the data source methods read them. Table section 0 is the located province, so a
 * province section sits one place higher in the table than in m_provinceResultList, and the row
 * and index methods convert between the two. didSelectRow ends the flow: it drops empty and
 * refused names, saves the choice where the select type calls for it, posts it and leaves the
 * screen.
 */
#include "SelectLocationViewController.h"

#include "Util/ToolsUtil.h"
#include "foundation/IndexedCollation.h"
#include "foundation/NotificationCenter.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"
#include "ui/Fonts.h"
#include "ui/Images.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The one select type that may pick the refused provinces and that leaves the saved province
// untouched.
const QString kScoreLineType = QStringLiteral("submit_scoreline");
const QColor kBlue(0, 175, 240);
const QColor kGrey(181, 181, 181);

// Returns a reference to one static string, so a path written by setAddressPathForTesting is seen
// by the next configureData of every picker in the process.
QString &addressPathOverride()
{
    static QString path;
    return path;
}

// Works on a copy, since QString::remove edits in place: "广东省" becomes "广东", and a name without
// "省" comes back unchanged.
QString withoutProvinceSuffix(const QString &name)
{
    QString out = name;
    return out.remove(QStringLiteral("省"));
}

void setTextColor(QLabel *label, const QColor &color)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // Rows take the table's palette when they are placed; a style sheet colour stays.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
}
} // namespace

const QString SelectLocationViewController::kNotificationName = QStringLiteral("Notification_Selected_Location");

SelectLocationViewController::SelectLocationViewController(QObject *parent) : BaseViewController(parent) {}

// The table is held by a QPointer, so if the view has already destroyed it the pointer reads null
// and the delete does nothing.
SelectLocationViewController::~SelectLocationViewController()
{
    // The table asks this screen for rows until it is gone: take it down first.
    delete m_locationTableView.data();
}

void SelectLocationViewController::pushFrom(ViewController *opener, const QString &selectType, bool hidesBottomBar)
{
    NavigationController *nav = opener->navigationController();
    if (!nav)
        return;
    auto *picker = new SelectLocationViewController;
    // The select type goes in before the push, because the rows and the posted answer both depend
    // on it.
    picker->selectType = selectType;
    picker->setHidesBottomBarWhenPushed(hidesBottomBar);
    nav->pushViewController(picker, true);
}

// Reads the [select type, name] pair that didSelectRow posts. For "home", the pair ["home", "广东"]
// gives "广东", while a pair for another type gives nullopt, so several screens can listen to the
// same notification and each take only its own answer. The size check comes first because at()
// needs a valid index.
std::optional<QString> SelectLocationViewController::chosenProvince(const QVariant &object, const QString &selectType)
{
    const QVariantList pair = object.toList();
    if (pair.size() < 2 || pair.at(0).toString() != selectType)
        return std::nullopt;
    return pair.at(1).toString();
}

void SelectLocationViewController::setAddressPathForTesting(const QString &path)
{
    addressPathOverride() = path;
}

TableView *SelectLocationViewController::locationTableView() const { return m_locationTableView; }
const QVariantList &SelectLocationViewController::provinces() const { return m_provinces; }
const QList<ProvinceInfo> &SelectLocationViewController::provinceInfoList() const { return m_provinceInfoList; }
const QList<QList<ProvinceInfo>> &SelectLocationViewController::provinceResultList() const
{
    return m_provinceResultList;
}

// Rebuilds everything from the file, so a second call replaces the earlier lists instead of adding
// to them. The order is fixed: filter the entries, wrap them as ProvinceInfo, then sort them into
// sections.
void SelectLocationViewController::configureData()
{
    m_provinceInfoList.clear();
    const QString path = addressPathOverride().isEmpty()
        ? ResourceReader::pathForResource(QStringLiteral("address"), QStringLiteral("plist"))
        : addressPathOverride();
    // A result that is not of the expected shape converts to an empty map or list, which leaves
    // just the located row and empty sections.
    const QVariantList entries = ResourceReader::readPropertyList(path).toMap().value(QStringLiteral("address")).toList();

    m_provinces.clear();
    for (const QVariant &entry : entries) {
        // Matching by prefix also drops longer forms of these three names, whatever suffix the
        // list gives them.
        const QString name = entry.toMap().value(QStringLiteral("name")).toString();
        if (name.startsWith(QStringLiteral("香港")) || name.startsWith(QStringLiteral("澳门"))
            || name.startsWith(QStringLiteral("台湾")))
            continue;
        m_provinces.append(entry);
    }
    for (const QVariant &entry : std::as_const(m_provinces)) {
        ProvinceInfo info;
        info.provinceName = entry.toMap().value(QStringLiteral("name")).toString();
        m_provinceInfoList.append(info);
    }

    // The collation is borrowed from IndexedCollation and not deleted here. Until this line has
    // run the pointer is null, which the two index methods check for.
    m_collation = &IndexedCollation::current();
    const int n = int(m_collation->sectionTitles().size());
    // One list per collation title, empty ones included, so that the number from sectionForName
    // can be used directly as a position.
    m_provinceResultList = QList<QList<ProvinceInfo>>(n);
    for (const ProvinceInfo &info : std::as_const(m_provinceInfoList))
        m_provinceResultList[m_collation->sectionForName(info.provinceName.value_or(QString()))].append(info);
    // Orders the names inside each section; being stable, the sort keeps names that compare equal
    // in file order.
    for (QList<ProvinceInfo> &section : m_provinceResultList)
        std::stable_sort(section.begin(), section.end(), [this](const ProvinceInfo &a, const ProvinceInfo &b) {
            return m_collation->compare(a.provinceName.value_or(QString()), b.provinceName.value_or(QString())) < 0;
        });
}

void SelectLocationViewController::initUI()
{
    setTitle(Strings::localized(QStringLiteral("select_location_title")));
    m_locationTableView = new TableView(TableView::Style::Grouped, view());
    m_locationTableView->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    m_locationTableView->setDelegate(this);
    m_locationTableView->setDataSource(this);
    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_locationTableView);
    m_locationTableView->reloadData();
}

// The extra section is the located row, which is there even when no province was loaded.
int SelectLocationViewController::numberOfSections(TableView *)
{
    return int(m_provinceResultList.size()) + 1;
}

// value() returns an empty list for a section outside the range, so such a section has no rows.
// Table section 3 reads list 2.
int SelectLocationViewController::numberOfRows(TableView *, int section)
{
    if (section == 0)
        return 1;
    return int(m_provinceResultList.value(section - 1).size());
}

// Compares whole names, so callers strip "省" first: "浙江" matches but "浙江省" would not. Both
// cellForRow and didSelectRow use this test, which keeps the greyed rows and the ignored taps in
// step.
bool SelectLocationViewController::isRefused(const QString &name) const
{
    return selectType != kScoreLineType && (name == QStringLiteral("西藏") || name == QStringLiteral("浙江"));
}

// Builds a new cell on each call instead of reusing one, so no colour, note or layout from another
// row has to be cleared.
TableViewCell *SelectLocationViewController::cellForRow(TableView *, const TableViewIndexPath &indexPath)
{
    auto *cell = new TableViewCell(QStringLiteral("Cell"));
    if (indexPath.section == 0) {
        const QString located = ToolsUtil::getAppConfig().value(QStringLiteral("current_true_location")).toString();
        auto *row = new QHBoxLayout(cell);
        row->setContentsMargins(10, 0, 0, 0);
        row->setSpacing(10);
        auto *icon = new QLabel(cell);
        const QPixmap pix = Images::named(QStringLiteral("University_icon_Address32x32"));
        // The pixmap is fitted into 32 by 32 while the label is fixed at 16 by 16 and scales its
        // contents, so the icon is drawn at the smaller size.
        icon->setPixmap(pix.scaled(QSize(32, 32), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        icon->setFixedSize(16, 16);
        icon->setScaledContents(true);
        // With nothing located the label stays empty (choosing the row then does nothing); a screen
        // reader is told that locating failed.
        const bool nothingLocated = ToolsUtil::checkIsNull(located);
        auto *label = new QLabel(nothingLocated ? QString() : located, cell);
        label->setObjectName(QStringLiteral("locatedProvinceLabel"));
        // Plain text stops QLabel from detecting markup in the name and rendering it as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setFont(Fonts::systemFont(15));
        setTextColor(label, kBlue);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(label, 1, Qt::AlignVCenter);
        // Says what the row is and what it shows.
        const QString rowName = Strings::localized(QStringLiteral("select_location_located_row"));
        const QString shown =
            nothingLocated ? Strings::localized(QStringLiteral("select_location_locate_failed")) : located;
        cell->setAccessibleName(rowName + QStringLiteral(", ") + shown);
        return cell;
    }
    // Section 3, row 0 is the first entry of list 2. A path out of range yields a default
    // ProvinceInfo, and value_or turns a missing name into an empty one.
    const ProvinceInfo info = m_provinceResultList.value(indexPath.section - 1).value(indexPath.row);
    const QString name = withoutProvinceSuffix(info.provinceName.value_or(QString()));
    QLabel *text = cell->textLabel();
    text->setText(name);
    text->setFont(Fonts::systemFont(15));
    if (isRefused(name)) {
        // The row only looks unselectable here; the choice itself is turned down in didSelectRow.
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        setTextColor(text, kGrey);
        auto *row = new QHBoxLayout(cell);
        row->setContentsMargins(100, 0, 10, 0);
        auto *note = new QLabel(Strings::localized(QStringLiteral("select_location_not_support")), cell);
        note->setTextFormat(Qt::PlainText);
        note->setFont(Fonts::systemFont(12));
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setTextColor(note, kGrey);
        row->addWidget(note);
        cell->setAccessibleName(name + QStringLiteral(", ") + note->text());
    }
    return cell;
}

QStringList SelectLocationViewController::sectionIndexTitles(TableView *)
{
    return m_collation ? m_collation->sectionIndexTitles() : QStringList();
}

// Turns a position in the index bar into a table section: if the collation answers 4, the table
// must scroll to 5.
int SelectLocationViewController::sectionForSectionIndexTitle(TableView *, const QString &, int index)
{
    // Section 0 is the located row, which has no index entry.
    return m_collation ? m_collation->sectionForSectionIndexTitle(index) + 1 : 0;
}

qreal SelectLocationViewController::heightForRow(TableView *, const TableViewIndexPath &)
{
    return Screen::scaled(44);
}

// Deselects first, so that the highlight also goes from a row whose choice is then ignored. The
// located name passes through the same suffix removal and refusal test as a listed one.
void SelectLocationViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    table->deselectRow(indexPath, true);
    QString name;
    if (indexPath.section == 0) {
        name = ToolsUtil::getAppConfig().value(QStringLiteral("current_true_location")).toString();
    } else {
        name = m_provinceResultList.value(indexPath.section - 1).value(indexPath.row).provinceName.value_or(QString());
    }
    name = withoutProvinceSuffix(name);
    if (ToolsUtil::checkIsNull(name) || isRefused(name))
        return;
    if (selectType != kScoreLineType) {
        // Reads the whole configuration, changes one key and writes it all back, so the other
        // settings survive. This happens before the post, so a listener that reads
        // "current_location" finds the new province.
        QVariantMap app = ToolsUtil::getAppConfig();
        app.insert(QStringLiteral("current_location"), name);
        ToolsUtil::saveAppConfigToNSUserDefaults(app);
    }
    NotificationCenter::defaultCenter().post(kNotificationName, QStringList{selectType, name});
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
    else
        gotoBack();
}

// Does nothing when no navigation controller was remembered or when it has since been destroyed,
// as the QPointer is then null.
void SelectLocationViewController::setTitleColor(const QColor &color)
{
    if (!m_titleColoredNavigation)
        return;
    QLabel *title = m_titleColoredNavigation->navigationBar()->titleLabel();
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, color);
    title->setPalette(pal);
}

void SelectLocationViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (isOpenFromNewForm) {
        // Remembers the controller now, so that viewDidDisappear can restore the same bar without
        // depending on this screen still being on its stack.
        m_titleColoredNavigation = navigationController();
        setTitleColor(Qt::black);
    }
}

void SelectLocationViewController::viewDidDisappear(bool animated)
{
    // Undoes the black title of viewWillAppear; both test the same flag, so it should not change
    // while the screen is shown.
    if (isOpenFromNewForm)
        setTitleColor(Qt::white);
    BaseViewController::viewDidDisappear(animated);
}
