/*
 * Runs the load and the table for the collected pickers and leaves the request, the rows and the
 * cells to the subclass. loadRows starts the PagedList, which calls sendRequest and gives the
 * answer to takeRows; the table then reads the subclass's list through rowCount and cellAt. The
 * constructor only stores the callbacks, so the subclass's virtual methods are first needed when a
 * load starts.
 */
#include "FormSelectCollectedViewController.h"

#include "Controller/Form/FormPickerNavigation.h"
#include "View/Form/FormPickerCell.h"
#include "foundation/Strings.h"
#include "ui/PagedList.h"
#include "ui/ProgressHUD.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"


FormSelectCollectedViewController::FormSelectCollectedViewController(const QString &titleKey, QObject *parent)
    : BaseViewController(parent)
    , m_rows(new PagedList(0, this))
{
    setTitle(Strings::localized(titleKey));
    m_rows->setRequest([this](qint64, int, const PagedList::Done &done) {
        // Both outcomes end in done: an answer is passed on as it is, and a failure, which brings
        // no data, becomes nullopt.
        sendRequest([done](const QJsonObject &answer) { done(answer); }, [done] { done(std::nullopt); });
    });
    m_rows->setRowCount([this] { return rowCount(); });
    m_rows->setMap([this](const QJsonObject &answer, bool) {
        // The subclass's list has to be refilled before reloadData, because the table takes its
        // row count and cells from that list. The table may still be null if a load ends before
        // initUI.
        const QString message = takeRows(answer);
        if (m_tableView)
            m_tableView->reloadData();
        dismissProgressHud();
        if (!message.isEmpty())
            showHudInfo(message);
        return PagedList::Page::taken(rowCount());
    });
    m_rows->willLoad = [this](bool) {
        removeNoDataView();
        ProgressHUD::show({}, ProgressHUD::MaskType::Clear);
    };
    m_rows->didFail = [this](const PagedList::Failure &) { showReloadDataView(); };
}

FormSelectCollectedViewController::~FormSelectCollectedViewController()
{
    // The table asks this screen for its rows while it goes: it goes first.
    delete m_tableView.data();
}

void FormSelectCollectedViewController::initUI()
{
    m_tableView = FormPickerCell::addGreyList(view(), false, 3, this, this);
}

void FormSelectCollectedViewController::loadRows()
{
    m_rows->reload();
}

void FormSelectCollectedViewController::reloadCurrentViewData()
{
    removeNoDataView();
    loadRows();
}

int FormSelectCollectedViewController::numberOfRows(TableView *, int)
{
    return rowCount();
}

TableViewCell *FormSelectCollectedViewController::cellForRow(TableView *table, const TableViewIndexPath &indexPath)
{
    return cellAt(table, indexPath.row);
}

qreal FormSelectCollectedViewController::heightForRow(TableView *, const TableViewIndexPath &)
{
    return rowHeight();
}

void FormSelectCollectedViewController::didSelectRow(TableView *, const TableViewIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= rowCount())
        return;
    // The choice is handed over before the stack changes, while this screen and its list are still
    // there to read the row from.
    chooseRow(indexPath.row);
    FormPickerNavigation::popPastOpener(this);
}
