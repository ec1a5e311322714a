#pragma once

#include "View/BaseCustomView.h"

#include <QJsonObject>
#include <QPointer>
#include <QSizeF>

#include <optional>

class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;

// The campaign pop-up of the home tab: a dimmed screen with a white panel that shows the campaign's
// image and an open button, and a close mark above the panel's right corner. The button asks for the
// campaign page (openRequested: the host screen opens it on its navigation stack) and closes the
// pop-up; a tap on the dimmed area or on the close mark closes it. The creator sets the addresses,
// connects openRequested, adds the pop-up over the host screen's view and calls loadSubviews.
class ActivityAlertView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit ActivityAlertView(const QRect &frame, QWidget *parent = nullptr);

    QString imgUrl;
    QString webUrl;

    // The campaign rule of the home screens, on the answer of the campaign request: a campaign to show
    // everyone ("showType" "all", a whole-number id, image and page on the web host) that was not shown
    // before is recorded as shown and handed back; anything else gives nothing.
    struct Campaign
    {
        qint64 id = 0;
        QString imageUrl;
        QString pageUrl;
    };
    static std::optional<Campaign> campaignToShow(const QJsonObject &answer);

    // Sizes for a screen of that width (points): the panel, the image's height, and how far below the
    // image the button's centre lies.
    static QSizeF panelSize(qreal screenWidth);
    static qreal imageHeight(qreal screenWidth);
    static qreal buttonCentreBelowImage(qreal screenWidth);
    static constexpr int kFadeMs = 300;

    // Builds each part that does not exist yet, then fades the panel in.
    void loadSubviews() override;
    // Hides the close mark, fades the panel out, then takes the pop-up away.
    void hideAlertView();
    // Asks for the campaign page and closes the pop-up.
    void gotoOpen();

    QWidget *bgView() const { return m_bgView; }
    QWidget *contentView() const { return m_contentView; }
    QLabel *contentImageView() const { return m_contentImageView; }
    QLabel *closeImageView() const { return m_closeImageView; }
    QPushButton *actionButton() const { return m_actionButton; }
    // The panel's alpha (0 to 1).
    qreal contentAlpha() const;

signals:
    // The open button was pressed: the host opens the campaign page at this address.
    void openRequested(const QString &address);
    // The pop-up has faded out and is about to go.
    void closed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();
    void setContentAlpha(qreal alpha);

    QWidget *m_bgView = nullptr;
    QWidget *m_contentView = nullptr;
    QPointer<QGraphicsOpacityEffect> m_contentOpacity;
    qreal m_contentAlpha = 0;
    QLabel *m_contentImageView = nullptr;
    QLabel *m_closeImageView = nullptr;
    QPushButton *m_actionButton = nullptr;
    bool m_closing = false;
};
