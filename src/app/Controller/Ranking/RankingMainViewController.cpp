/*
 * Fills a grouped table with rankings fetched from the server and opens a ranking's web address
 * when its row is tapped. initUI builds the table, makes this object its delegate and data source,
 * then starts the request. The answer is checked, mapped to sections and handed to setRankingList,
 * which stores it and reloads the table. The section and row counts, the cells and the taps read
 * that same list by index, so a new list needs a reload to keep the table in step.
 */
#include "RankingMainViewController.h"

#include "Controller/HomePage/BannerPageLinks.h"
#include "Controller/HTML5/ServerAddressOpener.h"
#include "Model/BannerInfo.h"
#include "Model/RankBaseInfo.h"
#include "Model/RankInfo.h"
#include "Network/BannerNetworkUtil.h"
#include "foundation/ModelMapper.h"
#include "foundation/Strings.h"
#include "ui/CustomData.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/ViewBackground.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor kGrey(246, 246, 246);
} // namespace

// One value for all instances of the screen; heightForRow reads it at each call.
qreal RankingMainViewController::rowHeight = 50;

RankingMainViewController::RankingMainViewController(QObject *parent) : BaseViewController(parent)
{
    setTitle(Strings::localized(QStringLiteral("ranking_main_title")));
}

RankingMainViewController::~RankingMainViewController()
{
    // The pointer is null when the table was deleted first. Otherwise the table is made to forget
    // this object, so that it cannot call back into a destroyed screen.
    if (m_itemTableView) {
        m_itemTableView->setDataSource(nullptr);
        m_itemTableView->setDelegate(nullptr);
    }
}

void RankingMainViewController::configureData()
{
    // Puts the shared height back to 50, whatever was assigned to it before.
    rowHeight = 50;
}

void RankingMainViewController::initUI()
{
    QPalette p = view()->palette();
    p.setColor(QPalette::Window, kGrey);
    view()->setPalette(p);
    view()->setAutoFillBackground(true);
    setTitle(Strings::localized(QStringLiteral("ranking_main_title")));

    auto *layout = new QVBoxLayout(view());
    layout->setContentsMargins(10, 5, 10, 0); // the table's side margins and top inset
    m_itemTableView = new TableView(TableView::Style::Grouped, view());
    m_itemTableView->setObjectName(QStringLiteral("rankingMainTable"));
    m_itemTableView->setSeparatorStyle(TableView::SeparatorStyle::SingleLine);
    m_itemTableView->setSectionHeaderHeight(10);
    // The grey shows around and below the groups' white rows.
    ViewBackground::fillList(m_itemTableView, kGrey);
    m_itemTableView->setAccessibleName(Strings::localized(QStringLiteral("ranking_main_title")));
    // The delegate goes in before the data source: setting the latter loads the rows, and their
    // heights come from the delegate.
    m_itemTableView->setDelegate(this);
    m_itemTableView->setDataSource(this); // loads the rows
    layout->addWidget(m_itemTableView);

    getRankData();
}

// May be called before the table exists: the list is kept and read once initUI sets the data
// source.
void RankingMainViewController::setRankingList(const QList<std::shared_ptr<RankInfo>> &list)
{
    m_rankingList = list;
    if (m_itemTableView)
        m_itemTableView->reloadData();
}

void RankingMainViewController::getRankData()
{
    // The answer can arrive after the screen is gone; the guarded pointer is then null and the
    // callback leaves without touching anything.
    QPointer<RankingMainViewController> self(this);
    BannerNetworkUtil().getRanks(nullptr, [self](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        const BaseNetworkUtil::ErrorCode error = BannerPageLinks::checkAnswer(answer);
        if (error.code != 0) {
            // A lost transfer is told by the request frame; a refused or incomplete answer here. The
            // list keeps what it showed.
            if (answer)
                self->showHudInfo(error.message);
        } else if (const auto sections = ModelMapper::map<RankBaseInfo>(answer)->sections()) {
            // Reached only when the answer passed the check and holds sections; without sections
            // the rows shown before stay.
            self->setRankingList(*sections);
        }
        // Sent after success, refusal and lost transfer alike, so a listener learns that the
        // request is over, not that it succeeded.
        emit self->rankDataHandled();
    });
}

void RankingMainViewController::openURLOnWebView(const QString &address)
{
    ServerAddressOpener::openFrom(this, address, Strings::localized(QStringLiteral("home_banner_refused_address")));
}

void RankingMainViewController::clickRanking(QObject *sender)
{
    openURLOnWebView(CustomData::customData(sender).toString());
}

int RankingMainViewController::numberOfSections(TableView *)
{
    return int(m_rankingList.size());
}

int RankingMainViewController::numberOfRows(TableView *, int section)
{
    // value() gives a null pointer for a section outside the list, which then counts as 0 rows.
    const auto info = m_rankingList.value(section);
    return info ? int(info->rankList().size()) : 0;
}

TableViewCell *RankingMainViewController::cellForRow(TableView *, const TableViewIndexPath &indexPath)
{
    auto *cell = new TableViewCell(QStringLiteral("Cell"));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // A white row on the list's grey (a cell paints in its Base colour).
    QPalette rowPalette = cell->palette();
    rowPalette.setColor(QPalette::Base, Qt::white);
    cell->setPalette(rowPalette);
    const auto info = m_rankingList.value(indexPath.section);
    // The same tolerant lookup as in numberOfRows, for both indexes: a missing entry, like an
    // entry without a title, gives a row with empty text.
    const auto entry = info ? info->rankList().value(indexPath.row) : nullptr;
    // Titles come from the server; as plain text, any markup in them is shown literally.
    cell->textLabel()->setTextFormat(Qt::PlainText);
    cell->textLabel()->setText(entry ? entry->title.value_or(QString()) : QString());
    return cell;
}

qreal RankingMainViewController::heightForRow(TableView *, const TableViewIndexPath &)
{
    return rowHeight;
}

qreal RankingMainViewController::heightForHeader(TableView *, int)
{
    return kSectionHeaderHeight;
}

void RankingMainViewController::didSelectRow(TableView *table, const TableViewIndexPath &indexPath)
{
    // Deselects first, so the row is not left selected when the page opens over the list.
    table->deselectRow(indexPath, true);
    const auto info = m_rankingList.value(indexPath.section);
    const auto entry = info ? info->rankList().value(indexPath.row) : nullptr;
    if (entry)
        openURLOnWebView(entry->webUrl.value_or(QString()));
}
