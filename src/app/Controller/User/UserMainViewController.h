#pragma once

#include "Controller/BaseViewController.h"
#include "View/ActionButton.h"
#include "View/Form/PlacedLabel.h"

#include <QDate>
#include <QJsonArray>
#include <QList>
#include <QPointer>
#include <QStringList>

class AttributedString;
class CountdownStrip;
class UserCollectCell;
class ExactImageView;
class PaintedTextView;
class UserRowsView;

// The root screen of the "me" tab: a header that shows either the sign-in and registration buttons
// or the account's nickname and exam profile, the countdown to the exam, the four collection
// counters and the rows to settings, feedback, sharing and review. It clears the login state when
// "Notification_Logout" comes and turns signed in after "Notification_Login_Success".
class UserMainViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit UserMainViewController(QObject *parent = nullptr);
    ~UserMainViewController() override;

    // The date the countdown counts to: the next 7 June from that day (that day itself when it is 7 June).
    static QDate examDate(const QDate &today);
    // The countdown text for today (plain, as a screen reader reads it).
    static QString countdownText();

    // The signed-out prompt and its buttons, made when first shown or asked for.
    ActionButton *loginButton();
    ActionButton *registerButton();
    ActionButton *editButton() const { return m_editButton; }
    PlacedLabel *noLoginLabel();
    PlacedLabel *nicknameLabel() const { return m_nicknameLabel; }
    PlacedLabel *profileLabel() const { return m_profileLabel; }
    // The dark strip under the header; it paints the countdown's words itself.
    QWidget *countdownStrip() const;
    // The countdown's words as drawn (in their two runs), and their box in the strip's points.
    const AttributedString &countdownRuns() const;
    QRectF countdownFrame() const;
    ExactImageView *avatarView() const { return m_avatarView; }
    // Below the header on the grey: the counters' title and row, then the rows to settings,
    // feedback, sharing and review, painted by one view that holds the title and counters too.
    UserRowsView *rowsView() const { return m_rowsView; }
    PaintedTextView *collectTitle() const { return m_collectTitle; }
    UserCollectCell *collectCell() const;
    // The rows as `rowsView` shows them, top to bottom.
    enum ItemRow { SettingsRow, FeedbackRow, ShareRow, ReviewRow };
    QStringList collectionCount;

    void gotoEdit();
    void clickLogin();
    void clickRegister();
    void refreshGaokaoInfo(const QVariant &unused = {});
    void refreshUIAfterUserLogin();
    void getCollectionData();
    void reloadCollectionNative();
    void resetCollectionCountLabelAtIndex(int index);
    void touchCollectionView(int index);
    void shareToFriend();
    void handleUserLogin();
    void handleLogout();
    void handleSubmitGaokaoInfo();
    void didSelectRow(int row);

protected:
    void configureData() override;
    void initUI() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    StatusBarStyle preferredStatusBarStyle() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();
    void makeRows();
    // Places the counters and rows for the width, as a grouped table lays its sections.
    void layoutRows(int width);
    void makeSignedOutHeader();
    void setSignedInHeader(bool signedIn);
    // Shows the picture at the address (or the default one) in the round avatar.
    void loadAvatar(const QString &address);
    void setCountLabelsHidden(bool hidden);
    void presentInOwnStack(BaseViewController *screen);
    // The days left to the exam on that date, as counted by the tools.
    static QString countdownDays(const QDate &date);
    static QString countdownText(const QDate &date, const QString &days);
    // The countdown in its two runs: the days larger and brighter than the words around them.
    static AttributedString countdownString(const QDate &date, const QString &days);

    QWidget *m_headView = nullptr;
    ExactImageView *m_avatarView = nullptr;
    CountdownStrip *m_countdownStrip = nullptr;
    PlacedLabel *m_noLoginLabel = nullptr;
    ActionButton *m_loginButton = nullptr;
    ActionButton *m_registerButton = nullptr;
    PlacedLabel *m_nicknameLabel = nullptr;
    PlacedLabel *m_profileLabel = nullptr;
    ActionButton *m_editButton = nullptr;
    UserRowsView *m_rowsView = nullptr;
    PaintedTextView *m_collectTitle = nullptr;
    QList<QStringList> m_itemTitleArray;
    QList<QStringList> m_itemIconArray;
    QPointer<UserCollectCell> m_collectCell;
    QJsonArray m_collectionCountData;
    bool m_isFirstLoadView = true;
    bool m_countsHidden = false;
    int m_laidOutWidth = -1;
};
