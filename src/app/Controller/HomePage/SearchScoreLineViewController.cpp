/*
 * Lets the student pick a province and a track and opens the web host's score-line page for the
 * pair. Two fields carry the state: selectLocation, the province's name, and selectWenli, "w" or
 * "l". They are first filled from the stored settings, then changed by the picker's notification
 * and by the track segments. The search button checks both, turns the name into a province id
 * through the bundled location list, and hands the finished address to the opener. The loading of
 * the data and the building of the widgets may run in either order, since each copes with the
 * other not having run yet.
 */
#include "SearchScoreLineViewController.h"

#include "Controller/HTML5/ServerAddressOpener.h"
#include "Controller/V3/SelectLocationViewController.h"
#include "Network/ServerUtil.h"
#include "Util/ToolsUtil.h"
#include "foundation/ResourceReader.h"
#include "foundation/Strings.h"
#include "ui/NavigationBar.h"
#include "ui/NavigationController.h"
#include "ui/SegmentedControl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

const QColor kBlue(0, 175, 240);

QLabel *caption(const char *key, QWidget *parent)
{
    auto *label = new QLabel(Strings::localized(key), parent);
    label->setTextFormat(Qt::PlainText);
    label->setFixedWidth(60);
    return label;
}

} // namespace

SearchScoreLineViewController::SearchScoreLineViewController(QObject *parent) : BaseViewController(parent)
{
    setTitle(Strings::localized("search_score_line"));
}

void SearchScoreLineViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The picker answers by notification and not by a return value, so the observer has to be in
    // place before the picker can be pushed.
    observe(SelectLocationViewController::kNotificationName, [this](const QVariant &object) { updateSelectedLocation(object); });
}

void SearchScoreLineViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The bar's arrow in the page's blue (the bar keeps it for the screens pushed after).
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTintColor(kBlue);
}

void SearchScoreLineViewController::configureData()
{
    initLocation();
    initWenli();
}

void SearchScoreLineViewController::initLocation()
{
    // The stored location is the starting value; with none stored, selectLocation keeps what it
    // has and the label is still refreshed.
    const QVariant current = ToolsUtil::getAppConfig().value(QStringLiteral("current_location"));
    if (!ToolsUtil::checkIsNull(current))
        selectLocation = current.toString();
    showSelectedLocation();
}

void SearchScoreLineViewController::initWenli()
{
    const QVariant wenli = ToolsUtil::getUserConfig().value(QStringLiteral("user_wenli"));
    if (ToolsUtil::checkIsNull(wenli))
        return; // as built: science chosen
    // The settings and the page use different codes: a stored "wen" becomes "w", and any other
    // stored value counts as science, "l". Code that compares selectWenli must use the one-letter
    // form.
    selectWenli = wenli.toString() == QLatin1String("wen") ? QStringLiteral("w") : QStringLiteral("l");
    // Before initUI there is no control to move; initUI then picks the segment from selectWenli
    // itself.
    if (m_wenliSegmentedControl)
        m_wenliSegmentedControl->setSelectedSegmentIndex(selectWenli == QLatin1String("w") ? 1 : 0);
}

void SearchScoreLineViewController::initUI()
{
    setTitle(Strings::localized("search_score_line"));
    auto *column = new QVBoxLayout(view());
    column->setContentsMargins(20, 30, 20, 20);
    column->setSpacing(24);

    auto *provinceRow = new QHBoxLayout;
    provinceRow->addWidget(caption("score_line_province", view()));
    m_selectLocationLabel = new QLabel(view());
    m_selectLocationLabel->setObjectName(QStringLiteral("scoreLineProvince"));
    m_selectLocationLabel->setTextFormat(Qt::PlainText);
    provinceRow->addWidget(m_selectLocationLabel, 1);
    m_locationButton = new QPushButton(Strings::localized("score_line_select_province"), view());
    m_locationButton->setObjectName(QStringLiteral("scoreLineLocationButton"));
    m_locationButton->setFixedHeight(36);
    m_locationButton->setStyleSheet(QStringLiteral("QPushButton{border:1px solid rgba(220,220,220,0.6);border-radius:4px;"
                                                   "padding:0 12px;background:white;color:#333333;}"));
    connect(m_locationButton, &QPushButton::clicked, this, &SearchScoreLineViewController::clickSelectLocation);
    provinceRow->addWidget(m_locationButton);
    column->addLayout(provinceRow);

    auto *trackRow = new QHBoxLayout;
    trackRow->addWidget(caption("score_line_track", view()));
    m_wenliSegmentedControl =
        new SegmentedControl({Strings::localized("score_line_science"), Strings::localized("score_line_arts")}, view());
    m_wenliSegmentedControl->setObjectName(QStringLiteral("scoreLineTrack"));
    m_wenliSegmentedControl->setTintColor(kBlue);
    m_wenliSegmentedControl->setFixedHeight(32);
    m_wenliSegmentedControl->setAccessibleName(Strings::localized("score_line_track"));
    // Selected before the signal is connected, so this default cannot reach clickSelectWenli and
    // overwrite a track that was already loaded.
    m_wenliSegmentedControl->setSelectedSegmentIndex(0);
    connect(m_wenliSegmentedControl, &SegmentedControl::valueChanged, this, &SearchScoreLineViewController::clickSelectWenli);
    trackRow->addWidget(m_wenliSegmentedControl, 1);
    column->addLayout(trackRow);

    m_searchButton = new QPushButton(Strings::localized("score_line_search"), view());
    m_searchButton->setObjectName(QStringLiteral("scoreLineSearchButton"));
    m_searchButton->setFixedHeight(44);
    m_searchButton->setStyleSheet(QStringLiteral("QPushButton{background:rgb(0,175,240);color:white;border:none;"
                                                 "border-radius:4px;font-size:16px;}"));
    connect(m_searchButton, &QPushButton::clicked, this, &SearchScoreLineViewController::searchAction);
    column->addWidget(m_searchButton);
    column->addStretch(1);

    // The track the built screen shows until the student's own is known.
    if (selectWenli.isEmpty())
        selectWenli = QStringLiteral("l");
    // Brings the control in line with the field: segment 1 is arts, 0 is science. The signal is
    // connected by now, but clickSelectWenli would work out the same letter from the same segment,
    // so the field stays as it is.
    m_wenliSegmentedControl->setSelectedSegmentIndex(selectWenli == QLatin1String("w") ? 1 : 0);
    showSelectedLocation();
}

void SearchScoreLineViewController::showSelectedLocation()
{
    // The location can be loaded before the label exists; initUI calls this again once it does.
    if (!m_selectLocationLabel)
        return;
    m_selectLocationLabel->setText(selectLocation);
    // A screen reader hears the caption together with the province, or the "no province" text
    // where the visible label is just blank.
    m_selectLocationLabel->setAccessibleName(
        Strings::localized("score_line_province") + QStringLiteral("：") +
        (selectLocation.isEmpty() ? Strings::localized("score_line_no_province") : selectLocation));
}

void SearchScoreLineViewController::clickSelectLocation()
{
    // The picker is opened with kSelectType, and updateSelectedLocation gives the same type to
    // chosenProvince, which ties an answer to the request of this screen.
    SelectLocationViewController::pushFrom(this, QString::fromLatin1(kSelectType));
}

void SearchScoreLineViewController::updateSelectedLocation(const QVariant &object)
{
    const std::optional<QString> province =
        SelectLocationViewController::chosenProvince(object, QString::fromLatin1(kSelectType));
    // No province for this screen in the notification: the earlier choice stays.
    if (!province)
        return;
    selectLocation = *province;
    showSelectedLocation();
}

void SearchScoreLineViewController::clickSelectWenli()
{
    // Segment 1 gives "w"; everything else, a missing control included, gives "l", so the field is
    // never empty after a click.
    selectWenli = m_wenliSegmentedControl && m_wenliSegmentedControl->selectedSegmentIndex() == 1 ? QStringLiteral("w")
                                                                                                  : QStringLiteral("l");
}

QVariantList SearchScoreLineViewController::locationList()
{
    // QVariant's conversions give an empty container for a value of the wrong kind, so an
    // unreadable resource ends as an empty list, and every province then counts as unknown.
    return ResourceReader::readJsonText(ResourceReader::pathForResource(QStringLiteral("loc"), QStringLiteral("txt")))
        .toMap()
        .value(QStringLiteral("location"))
        .toList();
}

QString SearchScoreLineViewController::provinceIdFor(const QString &name, const QVariantList &locations)
{
    // An empty name would begin every entry's name: it matches nothing.
    if (name.trimmed().isEmpty())
        return {};
    // The page wants the two leading characters: a "loc_id" of "110000" gives "11". An entry
    // without the key gives an empty id, which callers take as no match.
    auto idOf = [](const QVariantMap &entry) { return entry.value(QStringLiteral("loc_id")).toString().left(2); };
    // The whole list is tried for an exact name first; in a single pass an earlier entry that
    // merely begins with the name could win over a later exact one.
    for (const QVariant &item : locations) {
        const QVariantMap entry = item.toMap();
        if (entry.value(QStringLiteral("loc_namecn")).toString() == name)
            return idOf(entry);
    }
    // Second try for a name stored in a short form, such as "北京" for an entry "北京市". The first
    // entry in list order wins, so the order of the resource matters when several names share the
    // beginning.
    for (const QVariant &item : locations) {
        const QVariantMap entry = item.toMap();
        if (entry.value(QStringLiteral("loc_namecn")).toString().startsWith(name))
            return idOf(entry);
    }
    return {};
}

QString SearchScoreLineViewController::getTargetUrl() const
{
    // The list is read from the resource again on each call; nothing is cached.
    const QString pid = provinceIdFor(selectLocation, locationList());
    if (pid.isEmpty() || selectWenli.isEmpty())
        return {};
    QString host = ServerUtil::webHost();
    // The path below starts with its own slash, so one left on the host would double it; the loop
    // takes off several as well.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    QUrlQuery query;
    // Percent-encoding leaves pure ASCII, so the Latin-1 conversion loses nothing. For id "11" and
    // science the query reads "pid=11&wenli=l".
    query.addQueryItem(QStringLiteral("pid"), QString::fromLatin1(QUrl::toPercentEncoding(pid)));
    query.addQueryItem(QStringLiteral("wenli"), QString::fromLatin1(QUrl::toPercentEncoding(selectWenli)));
    return host + QStringLiteral("/tools/score_line?") + query.toString(QUrl::FullyEncoded);
}

void SearchScoreLineViewController::searchAction()
{
    // The order of the checks gives each cause its own message: once a province and a track are
    // known to be set, an empty address can only mean that the name led to no id.
    if (selectLocation.trimmed().isEmpty()) {
        showHudInfo(Strings::localized("score_line_no_province"));
        return;
    }
    if (selectWenli.isEmpty()) {
        showHudInfo(Strings::localized("score_line_no_track"));
        return;
    }
    const QString address = getTargetUrl();
    if (address.isEmpty()) {
        showHudInfo(Strings::localized("score_line_unknown_province"));
        return;
    }
    openURLOnWebView(address);
}

void SearchScoreLineViewController::openURLOnWebView(const QString &address)
{
    ServerAddressOpener::openFrom(this, address, Strings::localized("home_banner_refused_address"));
}
