#pragma once

#include "Controller/BaseViewController.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSize>

#include <optional>

class ActionButton;
class ActionItemButton;
class LocationLookup;
class LocationProvider;
class QLabel;
class QScrollArea;
class ScorePageContent;
class ScoreTextField;
class SelectItemChips;
struct LocationCoordinate;
struct LocationPlacemark;

// Score entry: the student states province, track ("li" or "wen") and total score. Confirming checks
// the score against the province's maximum and has the server place it; once placed, score, track,
// placement and the recommendation filter are stored in one save, "Notification_Home_Refresh_Data" is
// posted and the screen leaves. A failed placement, or one the person left before its answer, leaves
// the stored profile as it was. The device's province is looked up once and adopted when none is
// stored yet.
class InputViewController : public BaseViewController
{
    Q_OBJECT

public:
    explicit InputViewController(QObject *parent = nullptr);
    ~InputViewController() override;

    // Working state.
    QString selectScore;
    QString selectLocaiton;
    QString selectWenli;

    QScrollArea *mainScrollView() const;
    ScoreTextField *scoreTextField() const;
    // The page under the controls, which paints the field's edge, the hint and the province's words.
    ScorePageContent *pageContent() const;
    // The science and arts chips, painted in one view.
    SelectItemChips *trackChips() const;
    enum TrackChip { LiChip, WenChip };
    ActionItemButton *locationItemButton() const;
    ActionButton *actionButton() const;

    void configureData() override;
    void initUI() override;
    void initLocation();

    void selectLi();
    void selectWen();
    void selectLocation();
    void updateSelectedLocation(const QVariant &object);
    void gotoEndEditing();
    void gotoDone();
    void getScoreLocation();
    void textFieldDidChange();
    void textFieldDidEndEditing();

    // "广西壮族自治区" -> "广西", "黑龙江省" -> "黑龙江", "北京市" -> "北京".
    static QString trimProvinceName(const QString &name);
    // Every character one of 0-9 (an empty text passes).
    static bool validateNumber(const QString &text);
    // The maximum total score of a province, as stored in "gaokao_max_score".
    static QString maxScoreForProvince(const QString &province);

protected:
    // What follows a placement: the stored profile leaves the screen; a refusal shows the server's
    // message (a failed transfer is reported by the request frame). A screen built on this one (the
    // wizard's score step) goes on in its own way.
    virtual void placementStored();
    virtual void placementFailed(const std::optional<QJsonObject> &answer);
    // A province without data was found stored or located (the done button cannot go on with it).
    virtual void provinceRefused() {}
    // The page's background, set before its controls are made: set after, it would be handed down to
    // every one of them.
    virtual QColor pageColor() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildViews();
    void layoutViews();
    void loadStoredProfile();
    void showProvince(const QString &name);
    void showInfoWhenVisible(const QString &text);
    void storeMaxScore(const QString &province);
    // What a confirmation sent for placement.
    struct Placement
    {
        QString score;
        QString wenli;
        QString location;
    };
    void handlePlacement(const Placement &placement, const std::optional<QJsonObject> &answer);
    void onPlacemarks(const QList<LocationPlacemark> &placemarks);
    void onLocationFailed(const QString &error);

    QScrollArea *m_mainScrollView = nullptr;
    ScorePageContent *m_content = nullptr;
    ScoreTextField *m_scoreTextField = nullptr;
    SelectItemChips *m_trackChips = nullptr;
    ActionItemButton *m_locationItemButton = nullptr;
    ActionButton *m_actionButton = nullptr;
    LocationProvider *m_locationProvider = nullptr;
    LocationLookup *m_locationLookup = nullptr;
    // A fix arrived: a failure after it is the naming of the place coming back empty.
    bool m_located = false;
    QSize m_laidOutFor;
    int m_placementGeneration = 0;
    QString m_pendingInfo;
};
