#include "CustomShareView.h"

#include "AppDelegate.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "services/QQSDK.h"
#include "services/WeChatSDK.h"
#include "services/WeiboSDK.h"
#include "ui/ClientProbe.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {
constexpr int kPanelHeight = 172;
constexpr int kMargin = 20;
constexpr int kItemHeight = 56;
constexpr int kIconSide = 32;

const QStringList &tagKeys()
{
    static const QStringList keys{QStringLiteral("share_weixin_session"), QStringLiteral("share_weixin_timeline"),
                                  QStringLiteral("share_qq"), QStringLiteral("share_qzone"),
                                  QStringLiteral("share_weibo")};
    return keys;
}
} // namespace

CustomShareView::CustomShareView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("customShareView"));
    setAccessibleName(Strings::localized(QStringLiteral("share_action")));
    configureData();
    initUI();
}

void CustomShareView::configureData()
{
    iconList.clear();
    textList.clear();
    if (ClientProbe::canOpenURL(QStringLiteral("weixin://"))) {
        iconList << QStringLiteral("icon_share_wechat@2x") << QStringLiteral("icon_share_moment@2x");
        textList << Strings::localized(QStringLiteral("share_weixin_session"))
                 << Strings::localized(QStringLiteral("share_weixin_timeline"));
    }
    iconList << QStringLiteral("icon_share_qq@2x") << QStringLiteral("icon_share_qzone@2x")
             << QStringLiteral("icon_share_webo@2x");
    textList << Strings::localized(QStringLiteral("share_qq")) << Strings::localized(QStringLiteral("share_qzone"))
             << Strings::localized(QStringLiteral("share_weibo"));
}

void CustomShareView::initUI()
{
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("sharePanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    m_panel->setStyleSheet(QStringLiteral("#sharePanel { background: white; border-radius: 2px; }"));
    for (int i = 0; i < textList.size(); ++i) {
        auto *button = new QToolButton(m_panel);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFont(Fonts::systemFont(14));
        button->setText(textList.at(i));
        button->setAccessibleName(textList.at(i));
        const QPixmap icon = Images::named(iconList.at(i));
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(kIconSide, kIconSide));
        button->setStyleSheet(QStringLiteral("QToolButton { color: black; border: none; background: transparent; padding: 0px; }"));
        // The tag follows the text, as the items are known by their localised names.
        int tag = -1;
        for (int k = 0; k < tagKeys().size() && tag < 0; ++k)
            if (button->text() == Strings::localized(tagKeys().at(k)))
                tag = k;
        button->setProperty("tag", tag);
        connect(button, &QToolButton::clicked, this, [this, button] { clickActionButton(button); });
        m_buttons.append(button);
    }
    layoutItems();
}

void CustomShareView::layoutItems()
{
    const int panelWidth = qMax(0, width() - 2 * kMargin);
    m_panel->setGeometry((width() - panelWidth) / 2, (height() - kPanelHeight) / 2, panelWidth, kPanelHeight);
    // Three to a row: the first column 20 in, the second 20 after the first, the third 20 inside the
    // right edge; rows 20 apart.
    const int itemWidth = qMax(0, (panelWidth - 4 * kMargin) / 3);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int row = i / 3;
        const int column = i % 3;
        int x = kMargin;
        if (column == 1)
            x = m_buttons.at(i - 1)->geometry().right() + 1 + kMargin;
        else if (column == 2)
            x = panelWidth - kMargin - itemWidth;
        const int y = kMargin * (row + 1) + row * kItemHeight;
        m_buttons.at(i)->setGeometry(x, y, itemWidth, kItemHeight);
    }
}

void CustomShareView::clickActionButton(QToolButton *button)
{
    switch (button ? button->property("tag").toInt() : -1) {
    case WeixinSession: shareToWeixinSession(); break;
    case WeixinTimeline: shareToWeixinTimeline(); break;
    case QQ: shareToQQ(); break;
    case Qzone: shareToQzone(); break;
    case Weibo: shareToWeibo(); break;
    default: break;
    }
    clickClose();
}

void CustomShareView::shareToWeixinSession() { shareToWeixinBase(0); }
void CustomShareView::shareToWeixinTimeline() { shareToWeixinBase(1); }
void CustomShareView::shareToQQ() { shareToQQBase(0); }
void CustomShareView::shareToQzone() { shareToQQBase(1); }
void CustomShareView::shareToWeibo() { shareToWeiboBase(); }

void CustomShareView::shareToWeixinBase(int scene)
{
    WeChatWebPage page;
    page.title = shareTitle;
    page.description = shareText;
    page.pageUrl = QUrl(shareUrl);
    page.thumbnail = Images::named(QStringLiteral("Icon"));
    page.scene = scene == 0 ? WeChatWebPage::Scene::Session : WeChatWebPage::Scene::Timeline;
    WeChatSDK::shared().sendWebPage(page);
}

void CustomShareView::shareToQQBase(int flag)
{
    QQNewsItem item;
    item.title = shareTitle;
    item.description = shareText;
    item.pageUrl = QUrl(shareUrl);
    item.previewImageUrl = QUrl(QStringLiteral("qrc:/images/Icon.svg"));
    // The answer is logged as a request id only; no access token ever goes to the log.
    const QString request = QQSDK::shared().shareNews(item, flag == 1);
    LOG_INFO(QStringLiteral("QQ share %1").arg(request.isEmpty() ? QStringLiteral("could not start")
                                                                 : QStringLiteral("sent")));
}

void CustomShareView::shareToWeiboBase()
{
    const bool client = ClientProbe::canOpenURL(QStringLiteral("weibo://"));
    WeiboWebPage page;
    page.title = shareTitle;
    page.description = client ? shareText : messageToShare(shareTitle, shareText, shareUrl);
    page.pageUrl = QUrl(shareUrl);
    const QString token = AppDelegate::shared() ? AppDelegate::shared()->wbtoken() : QString();
    WeiboSDK::shared().sendWebPage(page, token);
}

QString CustomShareView::messageToShare(const QString &title, const QString &text, const QString &address)
{
    if (ClientProbe::canOpenURL(QStringLiteral("weibo://")))
        return QStringLiteral("%1 - %2").arg(title, text);
    return QStringLiteral("%1 - %2 %3").arg(title, text, address);
}

void CustomShareView::clickClose() { hide(); }

void CustomShareView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, int(0.4 * 255)));
}

CustomShareView *CustomShareView::showOver(QWidget *view, CustomShareView *shown, const QString &pageTitle,
                                           const QString &pageUrl)
{
    if (shown) {
        shown->show();
        shown->raise();
        return shown;
    }
    auto *sheet = new CustomShareView(view);
    sheet->shareTitle = Strings::localized(QStringLiteral("share_title"));
    sheet->shareText = pageTitle;
    sheet->shareUrl = pageUrl;
    sheet->setGeometry(view->rect());
    view->installEventFilter(sheet);
    sheet->show();
    sheet->raise();
    return sheet;
}

bool CustomShareView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == parentWidget())
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void CustomShareView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems();
}

void CustomShareView::mousePressEvent(QMouseEvent *event) { event->accept(); }

void CustomShareView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        clickClose();
    else
        QWidget::keyPressEvent(event);
}

void CustomShareView::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the dimmed area or on the panel outside the items closes the sheet (the panel passes
    // its own taps on to here).
    if (event->button() == Qt::LeftButton)
        clickClose();
}
