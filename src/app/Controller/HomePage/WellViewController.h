#pragma once

#include "Controller/BaseViewController.h"
#include "Controller/Form/NewForm/AINewFormViewControllerDelegate.h"
#include "ui/CollectionViewDataSource.h"
#include "ui/CollectionViewDelegate.h"

#include <QJsonObject>
#include <QPointer>

#include <optional>
#include <QSizeF>
#include <QStringList>

class ActivityAlertView;
class AttributedLabel;
class AttributedString;
class CollectionView;
class ExactImageView;
class QLabel;
class TapGestureRecognizer;
class WellCollectStrip;

// The home tab: a blue header with the number of the user's forms and three collection counters
// (schools, majors, careers), over a 3 x 3 grid of tools. On its first appearance it sends a user
// without an exam profile to score entry, else asks the server for a campaign and shows it once. It
// keeps the counts in step with the settings and the server, uploads the forms saved while signed
// out once the user signs in, and opens the form list, the collections or the sign-in from the header.
class WellViewController : public BaseViewController,
                           public CollectionViewDataSource,
                           public CollectionViewDelegate,
                           public AINewFormViewControllerDelegate
{
    Q_OBJECT

public:
    // Pending targets of a sign-in this screen started.
    enum PendingTarget { NoTarget = 0, TargetFormList = 4, TargetNewManualForm = 5, TargetGaveUp = -1 };

    static constexpr qreal kHeaderHeight = 171;
    static constexpr qreal kStripHeight = 55;
    static constexpr int kItemCount = 9;

    explicit WellViewController(QObject *parent = nullptr);
    ~WellViewController() override;

    // Size of one grid item for a screen view of that size. The header's top lies under the status
    // bar, as on the phone, and the view ends at the tab bar.
    static QSizeF gridItemSize(const QSizeF &viewSize);
    // The form line for a count: the localised format, the count enlarged in yellow, letter spacing 2.
    static AttributedString formTitleText(int formCount, qreal screenWidth);

    // --- state, for the screen's own tests and its openers ---
    QStringList collectionCount; // slots: schools, majors, school-majors, careers
    int myFormCount = 0;
    int selectedIndex = NoTarget;
    QStringList itemTitleArray;
    QStringList itemImageArray;
    QStringList collectTitleArray;

    QWidget *topView() const { return m_topView; }
    AttributedLabel *formTitleLabel() const { return m_formTitleLabel; }
    ExactImageView *formIconView() const { return m_formIconView; }
    ExactImageView *arrowView() const { return m_arrowView; }
    // The strip's three counts as shown, and the strip that paints its columns.
    QStringList collectCountTexts() const;
    WellCollectStrip *collectStrip() const { return m_stripView; }
    CollectionView *collectionView() const;
    ActivityAlertView *activityAlertView() const;
    bool isUploadingCachedForms() const { return m_uploading; }

    void loadCollectionCount();
    void getCollectionData();
    void reloadCollectCountNative();
    void resetFormTitleLabel();
    void resetCollectionCountLabelAtIndex(int column);
    void showActivityAlertView();
    void gotoInput();
    bool lacksExamProfile() const;
    void syncUploadCacheForm();
    // A tap on the header at that height (header coordinates).
    void clickTopView(qreal y);
    void touchCollectionView(int column);
    void gotoFormList();
    void handleUserLogin();
    void handleUserGiveupLogin();
    void handleAddedForm();

    // The grid's actions.
    void selectItem(int index);
    void openURLOnRankingView(const QString &url);
    void openSameScoreDispositonView(const QString &url);
    void gotoAINewForm();
    void gotoCreateFormManually();
    void gotoExperience();

    // AINewFormViewControllerDelegate
    void openDetailFormVC(const QString &formId, const QString &remarks) override;
    void newFormLoseJumpBack(const QString &message) override;

    // CollectionViewDataSource / CollectionViewDelegate
    int numberOfItems(CollectionView *grid, int section) override;
    CollectionViewCell *cellForItem(CollectionView *grid, const TableViewIndexPath &indexPath) override;
    void didSelectItem(CollectionView *grid, const TableViewIndexPath &indexPath) override;

signals:
    // The cached-form upload that a sign-in started is over.
    void cachedFormUploadFinished(int saved, int failed);

protected:
    void configureData() override;
    void initUI() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    StatusBarStyle preferredStatusBarStyle() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initTopView();
    void initCollectionView();
    void layoutViews();
    // The part of the header that moves with its text (the strip places its own columns' texts).
    void layoutFormLine();
    void applyCollectCount(const QJsonObject &answer);
    void applyActivity(const QJsonObject &answer);
    void presentLogin();

    QWidget *m_topView = nullptr;
    WellCollectStrip *m_stripView = nullptr;
    ExactImageView *m_formIconView = nullptr;
    AttributedLabel *m_formTitleLabel = nullptr;
    ExactImageView *m_arrowView = nullptr;
    ExactImageView *m_tagView = nullptr;
    QPointer<CollectionView> m_collectionView;
    QPointer<ActivityAlertView> m_activityAlertView;
    QPointer<ViewController> m_observedTabs;
    QPointer<ViewController> m_preparedInput; // score entry, built ahead of the first appearance
    bool m_firstAppearanceDone = false;
    bool m_laidOut = false; // the header has been laid out once
    std::optional<int> m_shownFormCount; // the form count the title shows
    bool m_uploading = false;
    bool m_uploadAgain = false;
    int m_countGeneration = 0;
};
