/*
 * Shows a school or major ranking as a web page, with a bar button that opens a picker of two
 * conditions. The state shared by the methods is url and selectedIndex: picking a condition adds a
 * query piece to url or cuts it out, and the page is loaded again from url. The button appears
 * once a load finishes and goes away when a load error is shown. A dimming mask is faded in and
 * out along with the picker, and a tap on it closes the picker.
 */
#include "RankingViewController.h"

#include "Controller/HTML5/WebLoadFailure.h"
#include "Controller/HTML5/WebPageDecoration.h"
#include "Network/ServerUtil.h"
#include "Service/WebCookies.h"
#include "Util/ToolsUtil.h"
#include "View/SinglePickerTableView.h"
#include "foundation/Strings.h"
#include "ui/Animations.h"
#include "ui/BackdropView.h"
#include "ui/BarButtonItem.h"
#include "ui/NavigationItem.h"
#include "ui/ProgressHUD.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/ViewHierarchy.h"
#include "ui/WebView.h"

#include <QColor>
#include <QEvent>

namespace {
// Appended and removed as one exact piece, so that the two undo each other: index 1 turns "X" into
// "X&diploma=zk", index 0 turns it back into "X".
const QString kVocational = QStringLiteral("&diploma=zk");
constexpr int kMaskFadeMs = 200;
}

RankingViewController::RankingViewController(QObject *parent)
    : BaseViewController(parent)
{
}

void RankingViewController::initUI()
{
    QString host = ServerUtil::webHost();
    // Without this a host ending in a slash would give "//tools/..." below, and the comparison
    // with url would fail.
    if (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // Must come before url is decorated further down, as it compares the whole address. Any
    // address other than the school list is treated as the major ranking.
    m_isSchool = url == QStringLiteral("%1/%2").arg(host, QStringLiteral("tools/school_ranking_list"));
    const QString kind = m_isSchool ? QStringLiteral("school") : QStringLiteral("major");
    setTitle(Strings::localized(m_isSchool ? QStringLiteral("market_school_ranking")
                                           : QStringLiteral("market_major_ranking")));
    // The order matters: position 0 is the condition without the query piece, position 1 the one
    // with it, as didSelectIndex assumes.
    m_pickerData = {Strings::localized(QStringLiteral("ranking_condition_bk_") + kind),
                    Strings::localized(QStringLiteral("ranking_condition_zk_") + kind)};

    // Done before the first load, so that the request can already use the restored cookies.
    restoreCookieIfNeeded();
    m_webView = new WebView(view());
    m_webView->setObjectName(QStringLiteral("webView"));
    m_webView->setDelegate(this);
    // The grey the web pages show before theirs is drawn, as every page of the web host has it.
    m_webView->setBackgroundColor(QColor(246, 246, 246));
    m_webView->setGeometry(view()->rect());
    // The decorated address is stored back, so condition changes and reloads start from it and
    // need not decorate again.
    url = WebPageDecoration::decorate(url);
    m_webView->loadAddress(QUrl(url, QUrl::TolerantMode));
    m_webView->show();

    addMaskView();
    m_pickerTableView = SinglePickerTableView::initWithPickerDate(m_pickerData);
    m_pickerTableView->setObjectName(QStringLiteral("conditionPicker"));
    m_pickerTableView->setPickerDelegate(this);
    m_pickerTableView->setParent(view());
    m_pickerTableView->show();
    selectedIndex = 0;
}

void RankingViewController::restoreCookieIfNeeded() { WebCookies::restoreCookieIfNeeded(); }

// Runs after each finished load; a button still in the bar is kept. A new one takes its title from
// selectedIndex, so the chosen condition survives an error that emptied the bar.
void RankingViewController::showConditionButton()
{
    // The bar deletes the buttons it lets go of: the button is made again when it comes back.
    if (m_rightBarButtonItem && navigationItem()->rightBarButtonItems().contains(m_rightBarButtonItem.data()))
        return;
    m_rightBarButtonItem = new BarButtonItem(QString());
    m_rightBarButtonItem->setObjectName(QStringLiteral("conditionButton"));
    setButtonTitle(selectedIndex != 0);
    connect(m_rightBarButtonItem, &QAbstractButton::clicked, this, &RankingViewController::selectType);
    navigationItem()->setRightBarButtonItem(m_rightBarButtonItem);
}

void RankingViewController::setButtonTitle(bool vocational)
{
    // Without a button nothing is lost: showConditionButton sets the title when it makes one.
    if (!m_rightBarButtonItem)
        return;
    const QString text = Strings::localized(vocational ? QStringLiteral("ranking_condition_zk")
                                                       : QStringLiteral("ranking_condition_bk"));
    m_rightBarButtonItem->setText(QStringLiteral("%1 ▾").arg(text));
    m_rightBarButtonItem->setAccessibleName(text);
}

void RankingViewController::addMaskView()
{
    // Put under the open picker by the picker itself, and taken away when it closes, so a closed
    // picker leaves every touch to the page.
    m_maskView = new BackdropView;
    m_maskView->setObjectName(QStringLiteral("rankingMask"));
    m_maskView->setAccessibleName(Strings::localized(QStringLiteral("accessibility_close_menu")));
    new TapGestureRecognizer(m_maskView, [this](TapGestureRecognizer *) { hidePickerView(); });
}

void RankingViewController::fadeMask(bool shown)
{
    // Black to 0.4 under the open picker; taken away once faded out, so a closed picker leaves every
    // touch to the page.
    const int fade = ++m_maskFades;
    QPointer<BackdropView> mask(m_maskView);
    const auto setAlpha = [mask](qreal a) {
        if (mask)
            mask->setDimAlpha(a);
    };
    if (shown) {
        // The mask is added before the picker, so the picker lies above it and still gets its
        // touches.
        ViewHierarchy::addSubview(view(), m_maskView);
        ViewHierarchy::addSubview(view(), m_pickerTableView);
        // Starts from the current dimming, not from 0: reopened halfway through a fade-out at 0.2,
        // it goes on from 0.2 to 0.4 without a jump.
        Animations::animateValue(m_maskView, m_maskView->dimAlpha(), 0.4, kMaskFadeMs, setAlpha);
        return;
    }
    Animations::animateValue(m_maskView, m_maskView->dimAlpha(), 0, kMaskFadeMs, setAlpha, [this, mask, fade] {
        if (mask && fade == m_maskFades)
            ViewHierarchy::removeFromSuperview(mask);
    });
}

void RankingViewController::selectType()
{
    m_maskView->setGeometry(view()->rect());
    if (m_pickerTableView->isShow()) {
        m_pickerTableView->hidePickerView();
        fadeMask(false);
    } else {
        m_pickerTableView->showPickerView();
        fadeMask(true);
    }
}

void RankingViewController::hidePickerView()
{
    // A tap can still reach the mask while it fades out; the picker is closed by then and no
    // second fade is started.
    if (!m_pickerTableView->isShow())
        return;
    fadeMask(false);
    m_pickerTableView->hidePickerView();
}

void RankingViewController::didSelectIndex(qint64 index)
{
    // The mask has a parent only while it is on screen, so a choice reported without it starts no
    // fade.
    if (m_maskView->parentWidget())
        fadeMask(false);
    // Choosing the current condition again loads nothing. It also keeps the query piece from being
    // appended twice.
    if (index == selectedIndex)
        return;
    // Ends the load of the previous condition before the next one is requested.
    if (m_webView->isLoading())
        m_webView->stop();
    selectedIndex = index;
    setButtonTitle(index != 0);
    if (index != 0)
        url += kVocational;
    else
        url.remove(kVocational);
    m_webView->loadAddress(QUrl(url, QUrl::TolerantMode));
}

void RankingViewController::reloadCurrentViewData()
{
    BaseViewController::reloadCurrentViewData();
    // url already carries the chosen condition, so a retry after an error asks for the same page.
    m_webView->loadAddress(QUrl(url, QUrl::TolerantMode));
}

void RankingViewController::didStartLoad(WebView *)
{
    if (isVisible())
        ProgressHUD::show();
}

void RankingViewController::didFinishLoad(WebView *)
{
    dismissProgressHud();
    showConditionButton();
}

void RankingViewController::didFailLoad(WebView *, const WebLoadError &error)
{
    // Failures that WebLoadFailure does not count as shown leave the page and the button as they
    // are.
    isShowErrorFlag = WebLoadFailure::isShown(error);
    if (!isShowErrorFlag)
        return;
    ToolsUtil::setErrorTitleWith(error.code);
    // Emptying the bar takes the condition button away until a later load finishes.
    navigationItem()->setRightBarButtonItems({});
    showReloadDataView();
}

bool RankingViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Keeps the page and the mask as large as the view. Both pointers are checked because a resize
    // can come before initUI has made them, and the event is still passed on to the base class.
    if (event->type() == QEvent::Resize && isViewLoaded() && watched == view()) {
        if (m_webView)
            m_webView->setGeometry(view()->rect());
        if (m_maskView)
            m_maskView->setGeometry(view()->rect());
    }
    return BaseViewController::eventFilter(watched, event);
}
