/*
 * Runs a screen of three pages under a tab strip and answers the questions its views ask.
 * configureData reads the provinces, batches and demo groups, initUI builds the views from them,
 * and from then on the views call back here for rows, titles and cells and to report choices. The
 * choices are kept in members, and updateSelectionText turns those of the filter menu into one
 * line. Catalogue rows are not stored but worked out from the open flags on each call. One page is
 * visible at a time, and showPage also closes whatever the page being left had open.
 */
#include "SharedViewsDemoViewController.h"

#include "Util/ToolsUtil.h"
#include "View/AttachedCell.h"
#include "View/JSDropDownMenu.h"
#include "View/MainCell.h"
#include "View/SinglePickerTableView.h"
#include "View/SwitchView.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/BackdropView.h"
#include "ui/Fonts.h"
#include "ui/ImageView.h"
#include "ui/TableView.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewHierarchy.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Height of the tab strip, and so also the top edge of the three pages.
constexpr int kStripHeight = 38;
// Height of the menu's closed bar; the line of choices is laid out below it.
constexpr int kBarHeight = 38;
// Height of a category row, and of one major inside an attached row.
constexpr int kRowHeight = 51;
// The column numbers are positions in the menu from left to right, so they must stay 0 to 3 and
// agree with the count given by numberOfColumnsInMenu.
constexpr qint64 kProvinceColumn = 0;
constexpr qint64 kBatchColumn = 1;
constexpr qint64 kSubjectColumn = 2;
constexpr qint64 kFilterColumn = 3;

QString text(const char *key)
{
    return Strings::localized(QString::fromUtf8(key));
}

// A missing or non-list value gives an empty list, so absent keys in the data need no check by the
// caller.
QStringList stringsOf(const QVariant &list)
{
    QStringList out;
    for (const QVariant &v : list.toList())
        out << v.toString();
    return out;
}

} // namespace

SharedViewsDemoViewController::SharedViewsDemoViewController(QObject *parent) : BaseViewController(parent)
{
    setTitle(text("shared_views_demo_title"));
}

// These are QPointers, so a view already deleted along with its parent reads as null here and the
// delete does nothing.
SharedViewsDemoViewController::~SharedViewsDemoViewController()
{
    // The menu asks this screen for its rows while it lives; it goes first.
    delete m_menu;
    delete m_picker;
}

SwitchView *SharedViewsDemoViewController::switchView() const { return m_switchView; }
JSDropDownMenu *SharedViewsDemoViewController::dropDownMenu() const { return m_menu; }
QLabel *SharedViewsDemoViewController::selectionLabel() const { return m_selectionLabel; }
TableView *SharedViewsDemoViewController::catalogueTableView() const { return m_catalogueTable; }
QPushButton *SharedViewsDemoViewController::industryButton() const { return m_industryButton; }
SinglePickerTableView *SharedViewsDemoViewController::industryPicker() const { return m_picker; }
QWidget *SharedViewsDemoViewController::industryMask() const { return m_mask; }
int SharedViewsDemoViewController::currentPage() const { return m_page; }

// Must run before initUI, which hands m_industries to the picker and lets the menu and the
// catalogue ask for their rows.
void SharedViewsDemoViewController::configureData()
{
    const QVariant provinces =
        ResourceReader::readPropertyList(ResourceReader::pathForResource(QStringLiteral("province"), QStringLiteral("plist")));
    for (const QVariant &entry : provinces.toMap().value(QStringLiteral("province")).toList())
        m_provinces << entry.toMap().value(QStringLiteral("name")).toString();
    m_batches = ResourceReader::readJsonText(ResourceReader::pathForResource(QStringLiteral("batch"), QStringLiteral("txt")))
                    .toMap();

    const QVariantMap demo =
        ResourceReader::readJsonText(ResourceReader::pathForResource(QStringLiteral("shared_views_demo"), QStringLiteral("json")))
            .toMap();
    // One reader serves all three lists. A key that an entry lacks leaves that part of its Group
    // empty, so subjects may come without majors and catalogue entries without values.
    auto groups = [&demo](const QString &key) {
        QList<Group> out;
        for (const QVariant &g : demo.value(key).toList()) {
            const QVariantMap m = g.toMap();
            out << Group{m.value(QStringLiteral("name")).toString(), stringsOf(m.value(QStringLiteral("values"))),
                         m.value(QStringLiteral("majors")).toList()};
        }
        return out;
    };
    m_subjects = groups(QStringLiteral("subjects"));
    m_filters = groups(QStringLiteral("filters"));
    m_catalogue = groups(QStringLiteral("catalogue"));
    m_industries = stringsOf(demo.value(QStringLiteral("industries")));
    // One entry per filter, starting at 0, which stands for no choice. m_open likewise has one
    // flag per category, so both lists must keep the length of the list they belong to.
    m_filterChoices = QList<qint64>(m_filters.size(), 0);
    m_open = QList<bool>(m_catalogue.size(), false);
    const QVariant location = ToolsUtil::getAppConfig().value(QStringLiteral("current_location"));
    // An empty province means any province, and that is also the result when no location has been
    // saved.
    m_province = ToolsUtil::checkIsNull(location) ? QString() : location.toString();
}

void SharedViewsDemoViewController::initUI()
{
    QWidget *root = view();
    m_switchView = new SwitchView(QRect(0, 0, root->width(), kStripHeight), root);
    m_switchView->setItemArr({text("shared_views_demo_tab_schools"), text("shared_views_demo_tab_majors"),
                              text("shared_views_demo_tab_industry")});
    m_switchView->setDelegate(this);
    m_switchView->loadSubviews();
    m_switchView->show();

    // Page 1: the filter menu over the line of choices.
    m_schoolsPage = new QWidget(root);
    m_selectionLabel = new QLabel(m_schoolsPage);
    // Plain text keeps names from the data files from being read as markup.
    m_selectionLabel->setTextFormat(Qt::PlainText);
    m_selectionLabel->setWordWrap(true);
    m_selectionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_selectionLabel->setFont(Fonts::systemFont(14));
    QPalette pal = m_selectionLabel->palette();
    pal.setColor(QPalette::WindowText, QColor(102, 102, 118));
    m_selectionLabel->setPalette(pal);
    // The menu takes its place and bar height here; layoutPages does not move or resize it later.
    m_menu = JSDropDownMenu::initWithOrigin(QPointF(0, 0), kBarHeight);
    m_menu->indicatorColor = QColor(175, 175, 175);
    m_menu->separatorColor = QColor(235, 235, 235);
    m_menu->textColor = QColor(202, 200, 212);
    m_menu->isShouldShowActionButton = true;
    m_menu->setDataSource(this);
    m_menu->setDelegate(this);
    ViewHierarchy::addSubview(m_schoolsPage, m_menu);

    // Page 2: the major catalogue.
    m_catalogueTable = new TableView(TableView::Style::Plain, root);
    m_catalogueTable->setDataSource(this);
    m_catalogueTable->setDelegate(this);

    // Page 3: the industry condition and its picker, dimming the page while open.
    m_industryPage = new QWidget(root);
    m_industryButton = new QPushButton(m_industryPage);
    m_industryButton->setFlat(true);
    m_industryButton->setFont(Fonts::systemFont(15));
    m_industryButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: white; color: rgb(57, 57, 74); }"));
    connect(m_industryButton, &QPushButton::clicked, this, [this] { toggleIndustryPicker(); });
    // Made without a parent on purpose: the mask gets one when the picker opens, and
    // didSelectIndex reads a parent as the sign that the mask is up.
    m_mask = new BackdropView;
    m_mask->setAccessibleName(Strings::localized(QStringLiteral("accessibility_close_menu")));
    // The check keeps a tap on a mask that is still fading out from opening the picker again.
    new TapGestureRecognizer(m_mask, [this](TapGestureRecognizer *) {
        if (m_picker && m_picker->isShow())
            toggleIndustryPicker();
    });
    m_picker = SinglePickerTableView::initWithPickerDate(m_industries);
    m_picker->setPickerDelegate(this);
    // The picker is a child of the root and not of the industry page, so hiding that page does not
    // hide it. This is why showPage has to close it.
    m_picker->setParent(root);
    m_picker->show();

    root->installEventFilter(this);
    updateSelectionText();
    // Writes the first industry on the button, as if it had been picked. The mask has no parent
    // yet, so no closing animation is started.
    didSelectIndex(0);
    layoutPages();
    showPage(0);
}

// The root view is watched because the pages are placed by hand and must follow its size. The
// event is passed on in every case, so the view still handles its own resize.
bool SharedViewsDemoViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layoutPages();
    return BaseViewController::eventFilter(watched, event);
}

void SharedViewsDemoViewController::layoutPages()
{
    QWidget *root = view();
    if (!m_switchView)
        return;
    // The pages share one rectangle below the strip. For a root of 375 x 603 it is 375 x 565 at y
    // = 38, and the label inside the first page gets 335 x 495 at (20, 54).
    const QRect page(0, kStripHeight, root->width(), root->height() - kStripHeight);
    m_switchView->setGeometry(0, 0, root->width(), kStripHeight);
    m_schoolsPage->setGeometry(page);
    m_selectionLabel->setGeometry(20, kBarHeight + 16, page.width() - 40, page.height() - kBarHeight - 32);
    m_catalogueTable->setGeometry(page);
    m_industryPage->setGeometry(page);
    m_industryButton->setGeometry(0, 0, page.width(), 44);
    // The mask covers the whole root, strip included, so a tap beside the open picker reaches the
    // mask and not a tab.
    m_mask->setGeometry(root->rect());
}

void SharedViewsDemoViewController::showPage(int index)
{
    m_page = index;
    // Repeats the tap on the open column, which closes it just as a second tap by the user would.
    if (m_menu && m_menu->isShow())
        m_menu->tapMenu(m_menu->lastTapMenuIndex());
    // Page 2 is the picker's own page, so the picker is closed only when another page is shown.
    if (index != 2 && m_picker && m_picker->isShow())
        toggleIndustryPicker();
    m_schoolsPage->setVisible(index == 0);
    m_catalogueTable->setVisible(index == 1);
    m_industryPage->setVisible(index == 2);
}

void SharedViewsDemoViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // The null check covers a screen that goes away before initUI has made the menu.
    if (m_menu && m_menu->isShow())
        m_menu->hideMenu();
}

QStringList SharedViewsDemoViewController::batchNames() const
{
    // With no province chosen, or one that the batch file lacks, the batches of 北京 are used. The
    // names are looked up on each call, so the grid follows m_province without a reload from here.
    const QString key = m_batches.contains(m_province) ? m_province : QStringLiteral("北京");
    QStringList names;
    for (const QVariant &b : m_batches.value(key).toList())
        names << b.toMap().value(QStringLiteral("name")).toString();
    return names;
}

// ---- menu ----

std::optional<qint64> SharedViewsDemoViewController::numberOfColumnsInMenu(JSDropDownMenu *)
{
    return 4;
}

std::optional<bool> SharedViewsDemoViewController::displayByCollectionViewInColumn(qint64 column)
{
    return column == kBatchColumn;
}

double SharedViewsDemoViewController::widthRatioOfLeftColumn(qint64 column)
{
    // The two columns with a right-hand table give 0.3 of the width to the names on the left and
    // leave the rest for the values. This must name the same columns as
    // haveRightTableViewInColumn.
    return column == kSubjectColumn || column == kFilterColumn ? 0.3 : 1.0;
}

bool SharedViewsDemoViewController::haveRightTableViewInColumn(qint64 column)
{
    return column == kSubjectColumn || column == kFilterColumn;
}

std::optional<qint64> SharedViewsDemoViewController::currentLeftSelectedRow(qint64 column)
{
    if (column == kSubjectColumn)
        return m_subjectRow;
    if (column == kFilterColumn)
        return 0;
    // Row 0 is the "any" row, so provinces are shifted by one: 江苏 at index 9 is row 10. A province
    // that is not in the list gives -1 + 1 = 0 and falls back to "any".
    if (column == kProvinceColumn)
        return m_province.isEmpty() ? 0 : m_provinces.indexOf(m_province) + 1;
    // The batch column is a grid and has no left row to mark.
    return std::nullopt;
}

qint64 SharedViewsDemoViewController::menuNumberOfRowsInColumn(JSDropDownMenu *, qint64 column, qint64 leftOrRight,
                                                                qint64 leftRow)
{
    // Subjects and filters are laid out alike, group names on the left and the values of one group
    // on the right, so one branch serves both. A left row outside the list gives no right rows.
    const QList<Group> *groups = column == kSubjectColumn ? &m_subjects : column == kFilterColumn ? &m_filters : nullptr;
    if (groups) {
        if (leftOrRight == 0)
            return groups->size();
        return leftRow >= 0 && leftRow < groups->size() ? groups->at(leftRow).values.size() : 0;
    }
    // One more than the provinces, for the "any" row at the top.
    if (column == kProvinceColumn)
        return m_provinces.size() + 1;
    if (column == kBatchColumn)
        return batchNames().size();
    return 0;
}

QString SharedViewsDemoViewController::menuTitleForRowAtIndexPath(JSDropDownMenu *, const JSIndexPath &p)
{
    const QList<Group> *groups = p.column == kSubjectColumn ? &m_subjects : p.column == kFilterColumn ? &m_filters : nullptr;
    if (groups) {
        if (p.leftOrRight == 0)
            return p.row >= 0 && p.row < groups->size() ? groups->at(p.row).name : QString();
        if (p.leftRow < 0 || p.leftRow >= groups->size())
            return {};
        // QList::value returns an empty string for a row outside the list, so a stale index cannot
        // read past the end.
        return groups->at(p.leftRow).values.value(p.row);
    }
    if (p.column == kProvinceColumn)
        return p.row == 0 ? Strings::localized(QStringLiteral("any")) : m_provinces.value(p.row - 1);
    if (p.column == kBatchColumn)
        return batchNames().value(p.row);
    return {};
}

QString SharedViewsDemoViewController::menuTitleForColumn(JSDropDownMenu *, qint64 column)
{
    switch (column) {
    case kProvinceColumn:
        return text("shared_views_demo_column_province");
    case kBatchColumn:
        return text("shared_views_demo_column_batch");
    case kSubjectColumn:
        return text("shared_views_demo_column_subject");
    default:
        return text("shared_views_demo_column_more");
    }
}

// Stores a choice from the province, batch or subject column and refreshes the line. Taps in the
// filter column change nothing here, because its choices arrive together through
// menuDidConfirmFilter.
void SharedViewsDemoViewController::menuDidSelectRowAtIndexPath(JSDropDownMenu *, const JSIndexPath &p)
{
    if (p.column == kProvinceColumn && p.leftOrRight == 0) {
        m_province = p.row == 0 ? QString() : m_provinces.value(p.row - 1);
        m_batch.clear(); // batches differ by province
    } else if (p.column == kBatchColumn) {
        // The names must come from the same province that filled the grid, or the row would point
        // at another batch.
        m_batch = batchNames().value(p.row);
    } else if (p.column == kSubjectColumn) {
        if (p.leftOrRight == 0) {
            // Only the left row is remembered, so that the column opens on it again. The subject
            // value stays until a row on the right is tapped.
            m_subjectRow = p.row;
        } else {
            const QString value = menuTitleForRowAtIndexPath(nullptr, p);
            // The first value of a group means no condition and is kept as an empty string, which
            // leaves it out of the line.
            m_subjectValue = p.row == 0 ? QString() : value;
        }
    }
    updateSelectionText();
}

void SharedViewsDemoViewController::menuDidConfirmFilter(JSDropDownMenu *, const QList<qint64> &selectedIndexes)
{
    // Position is the filter and the number is the row in its values: {0, 2} means nothing for
    // filter 0 and the third value of filter 1.
    m_filterChoices = selectedIndexes;
    updateSelectionText();
}

// Joins the choices in column order and leaves out the empty ones. With 北京, 专科第一批 and filter
// choices {0, 2}, where the third value of filter 1 is 理工, the line reads "北京 · 专科第一批 · 理工". With
// nothing chosen it shows the "any" text.
void SharedViewsDemoViewController::updateSelectionText()
{
    if (!m_selectionLabel)
        return;
    QStringList parts;
    if (!m_province.isEmpty())
        parts << m_province;
    if (!m_batch.isEmpty())
        parts << m_batch;
    if (!m_subjectValue.isEmpty())
        parts << m_subjectValue;
    // The choices come from the menu, so the loop stops at the shorter of the two lists.
    for (int k = 0; k < m_filterChoices.size() && k < m_filters.size(); ++k)
        if (m_filterChoices.at(k) > 0)
            parts << m_filters.at(k).values.value(int(m_filterChoices.at(k)));
    const QString chosen = parts.isEmpty() ? Strings::localized(QStringLiteral("any")) : parts.join(QStringLiteral(" · "));
    m_selectionLabel->setText(Strings::localizedFormat(QStringLiteral("shared_views_demo_selection"), {chosen}));
}

// ---- strip ----

void SharedViewsDemoViewController::didSelectItem(qint64 index)
{
    // A tap on the tab already shown is ignored, so it does not close an open menu or picker.
    if (index != m_page)
        showPage(int(index));
}

// ---- industry picker ----

void SharedViewsDemoViewController::toggleIndustryPicker()
{
    if (!m_picker)
        return;
    // The picker's own state decides the direction, and the mask is always animated along with it
    // so that the two do not get out of step.
    if (m_picker->isShow()) {
        m_picker->hidePickerView();
        m_picker->animateBackGroundView(m_mask, false, {});
    } else {
        m_picker->showPickerView();
        m_picker->animateBackGroundView(m_mask, true, {});
    }
}

void SharedViewsDemoViewController::didSelectIndex(qint64 index)
{
    // The picker closes itself when a row is tapped, so only the mask is left to take away here.
    if (m_mask && m_mask->parentWidget())
        m_picker->animateBackGroundView(m_mask, false, {});
    if (m_industryButton)
        m_industryButton->setText(
            Strings::localizedFormat(QStringLiteral("shared_views_demo_industry"), {m_industries.value(int(index))}));
}

// ---- catalogue ----

QList<QPair<int, bool>> SharedViewsDemoViewController::catalogueRows() const
{
    // A category gives one row, and an open one a second row for its majors. With three categories
    // and the first open, the rows are (0, false), (0, true), (1, false), (2, false). Counting,
    // heights, cells and taps all go through this list, so they agree on what a row number means.
    QList<QPair<int, bool>> rows;
    for (int i = 0; i < m_catalogue.size(); ++i) {
        rows << qMakePair(i, false);
        if (m_open.value(i))
            rows << qMakePair(i, true);
    }
    return rows;
}

int SharedViewsDemoViewController::numberOfRows(TableView *, int)
{
    return int(catalogueRows().size());
}

qreal SharedViewsDemoViewController::heightForRow(TableView *, const TableViewIndexPath &indexPath)
{
    const auto rows = catalogueRows();
    if (indexPath.row < 0 || indexPath.row >= rows.size())
        return kRowHeight;
    const auto [category, attached] = rows.at(indexPath.row);
    // An attached row is as tall as its majors stacked up: three majors need 3 x 51 = 153. A
    // category without majors still gets one row's height.
    return attached ? kRowHeight * std::max<qsizetype>(1, m_catalogue.at(category).majors.size()) : kRowHeight;
}

TableViewCell *SharedViewsDemoViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    const auto rows = catalogueRows();
    const auto [category, attached] = rows.value(indexPath.row, qMakePair(0, false));
    if (attached) {
        auto *cell = qobject_cast<AttachedCell *>(table->dequeueReusableCell(QString::fromLatin1(AttachedCell::kReuseIdentifier)));
        if (!cell)
            cell = AttachedCell::initWithStyle(0, QString::fromLatin1(AttachedCell::kReuseIdentifier));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        // A reused cell may have the height of a category with another number of majors, so the
        // size is set each time, before the items.
        cell->resize(table->viewport()->width(), int(heightForRow(table, indexPath)));
        cell->setDelegate(this);
        cell->setItemArr(m_catalogue.value(category).majors);
        return cell;
    }
    auto *cell = qobject_cast<MainCell *>(table->dequeueReusableCell(QString::fromLatin1(MainCell::kReuseIdentifier)));
    if (!cell)
        cell = MainCell::initWithStyle(0, QString::fromLatin1(MainCell::kReuseIdentifier));
    cell->nameLabel()->setText(m_catalogue.value(category).name);
    cell->setAccessibleName(m_catalogue.value(category).name);
    // Set for closed categories too, since a reused cell may still have its arrow turned.
    cell->leftImageView()->setRotation(m_open.value(category) ? 90 : 0);
    return cell;
}

void SharedViewsDemoViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    const auto rows = catalogueRows();
    // A tap on the attached row itself does nothing; its buttons report a major through the other
    // didSelectItem.
    if (indexPath.row < 0 || indexPath.row >= rows.size() || rows.at(indexPath.row).second)
        return;
    const int category = rows.at(indexPath.row).first;
    const bool open = !m_open.value(category);
    m_open[category] = open;
    // The flag is flipped before the reload, which reads it. The attached row goes in below its
    // category, so indexPath still points at the same category afterwards.
    table->reloadData();
    // The arrow turns from where it was.
    if (auto *cell = qobject_cast<MainCell *>(table->cellForRow(indexPath))) {
        // The reloaded cell already has its final angle. On opening it is put back to 0 so that
        // setCellSelectedState can turn it to 90, and on closing the other way round.
        cell->leftImageView()->setRotation(open ? 0 : 90);
        cell->setCellSelectedState(open);
    }
}

void SharedViewsDemoViewController::didSelectItem(const QVariant &majorId, const QVariant &diplomaType)
{
    Q_UNUSED(diplomaType);
    // Searches all categories and stops at the first major with this id; an unknown id shows
    // nothing.
    for (const Group &g : std::as_const(m_catalogue))
        for (const QVariant &m : g.majors)
            if (m.toMap().value(QStringLiteral("major_id")) == majorId) {
                showHudInfo(m.toMap().value(QStringLiteral("major_name")).toString());
                return;
            }
}
