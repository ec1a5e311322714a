#include "CustomShareView.h"

#include "AppDelegate.h"
#include "foundation/Logger.h"
#include "foundation/Strings.h"
#include "services/QQSDK.h"
#include "services/WeChatSDK.h"
#include "services/WeiboSDK.h"
#include "ui/ExactPlacement.h"
#include "ExactImageView.h"
#include "Form/PlacedLabel.h"
#include "ui/AccessibleTraits.h"
#include "ui/ClientProbe.h"
#include "ui/Fonts.h"
#include "ui/Images.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace {
constexpr qreal kPanelHeight = 172;
constexpr qreal kPanelRadius = 2;
constexpr qreal kMargin = 20;
constexpr qreal kFirstItemHeight = 56;
// The image stands this far above the middle of its item, the text half the image's height below it.
constexpr qreal kImageLift = 10;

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
    // A plain view: the sheet paints the white rounded panel under it, at its exact place.
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("sharePanel"));
    const QFont font = Fonts::systemFont(14);
    for (int i = 0; i < textList.size(); ++i) {
        auto *button = new QToolButton(m_panel);
        button->setAutoRaise(true);
        button->setFont(font);
        button->setText(textList.at(i));
        button->setAccessibleName(textList.at(i));
        // The button is the item's touch area only: its image and text are drawn by the two views
        // below at their own places, the image standing partly above the button.
        button->installEventFilter(this);
        // The tag follows the text, as the items are known by their localised names.
        int tag = -1;
        for (int k = 0; k < tagKeys().size() && tag < 0; ++k)
            if (button->text() == Strings::localized(tagKeys().at(k)))
                tag = k;
        button->setProperty("tag", tag);
        connect(button, &QToolButton::clicked, this, [this, button] { clickActionButton(button); });
        m_buttons.append(button);

        auto *image = new ExactImageView(Images::named(iconList.at(i)), m_panel);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        AccessibleTraits::setDecorative(image);
        m_images.append(image);
        auto *title = new PlacedLabel(m_panel);
        title->setFont(font);
        title->setTextColor(Qt::black);
        title->setPlainText(textList.at(i));
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        AccessibleTraits::setDecorative(title);
        m_titles.append(title);
    }
    layoutItems();
}

void CustomShareView::layoutItems()
{
    const qreal panelWidth = qMax<qreal>(0, width() - 2 * kMargin);
    ExactPlacement::place(m_panel, QRectF((width() - panelWidth) / 2, (height() - kPanelHeight) / 2, panelWidth,
                                      kPanelHeight));
    const QPointF origin = ExactPlacement::drawnRect(m_panel).topLeft();
    // Three to a row, as wide as each other: the first column 20 in, each next 20 after the one
    // before, the third ending 20 inside the right edge. An item is as high as its image or text,
    // the first 56; a row lies 20 below the one above, measured from the fitted height.
    const qreal itemWidth = qMax<qreal>(0, (panelWidth - 4 * kMargin) / 3);
    const qreal textHeight = QFontMetricsF(Fonts::systemFont(14)).height();
    for (int i = 0; i < m_buttons.size(); ++i) {
        const QSizeF imageSize = m_images.at(i)->imageSize();
        const qreal fitted = qMax(imageSize.height(), textHeight);
        const int row = i / 3;
        const int column = i % 3;
        const QRectF item(kMargin + column * (itemWidth + kMargin), std::floor(kMargin * (row + 1) + row * fitted),
                          itemWidth, i == 0 ? kFirstItemHeight : fitted);
        m_buttons.at(i)->setGeometry(item.translated(origin).toRect());
        // The image centred across the item and lifted above its middle; the text centred across it,
        // half the image's height below its middle.
        m_images.at(i)->setOrigin(origin + item.topLeft() + QPointF((item.width() - imageSize.width()) / 2,
                                                                   (item.height() - imageSize.height()) / 2 - kImageLift));
        PlacedLabel *title = m_titles.at(i);
        const qreal textWidth = title->naturalWidth();
        title->setFrame(QRectF(origin + item.topLeft() + QPointF((item.width() - textWidth) / 2,
                                                                (item.height() - textHeight + imageSize.height()) / 2),
                               QSizeF(textWidth, textHeight)));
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
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(ExactPlacement::frame(m_panel), kPanelRadius, kPanelRadius);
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
    // An item button draws nothing of its own (see initUI).
    if (event->type() == QEvent::Paint && m_buttons.contains(qobject_cast<QToolButton *>(watched)))
        return true;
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
