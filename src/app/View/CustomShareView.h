#pragma once

#include <QStringList>
#include <QWidget>

class ExactImageView;
class PlacedLabel;
class QToolButton;

// The share sheet: a dimmed cover with a white panel of item buttons (WeChat chat and timeline only
// when the WeChat client is installed, then QQ, Qzone, Weibo), three to a row. An item hands the link
// (shareTitle, shareText, shareUrl) to its social SDK; any tap on the sheet or an item hides it.
class CustomShareView : public QWidget
{
    Q_OBJECT

public:
    enum Tag { WeixinSession = 0, WeixinTimeline = 1, QQ = 2, Qzone = 3, Weibo = 4 };

    explicit CustomShareView(QWidget *parent = nullptr);

    // The share sheet of a page (its title and address) over a screen's view: the sheet shown before
    // comes back to the front; a new one covers the view and keeps to its size.
    static CustomShareView *showOver(QWidget *view, CustomShareView *shown, const QString &pageTitle,
                                     const QString &pageUrl);

    QStringList iconList;
    QStringList textList;
    QString shareTitle;
    QString shareText;
    QString shareUrl;

    QWidget *panel() const { return m_panel; }
    QList<QToolButton *> itemButtons() const { return m_buttons; }
    // Each item's image and text, as drawn over the panel (in the panel's coordinates).
    QList<ExactImageView *> itemImages() const { return m_images; }
    QList<PlacedLabel *> itemTitles() const { return m_titles; }

    void configureData();
    void initUI();
    void clickActionButton(QToolButton *button);
    void shareToWeixinSession();
    void shareToWeixinTimeline();
    void shareToQQ();
    void shareToQzone();
    void shareToWeibo();
    // The Weibo text: "title - text" when the Weibo client carries the address as a web page, else
    // "title - text address".
    static QString messageToShare(const QString &title, const QString &text, const QString &address);
    void clickClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void shareToWeixinBase(int scene);
    void shareToQQBase(int flag);
    void shareToWeiboBase();
    void layoutItems();

    QWidget *m_panel = nullptr;
    QList<QToolButton *> m_buttons;
    QList<ExactImageView *> m_images;
    QList<PlacedLabel *> m_titles;
};
