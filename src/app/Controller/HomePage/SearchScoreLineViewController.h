#pragma once

#include "Controller/BaseViewController.h"
#include "ui/SegmentedControl.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QVariantList>

// The score-line look-up: the student picks a province and a track (science or arts) and opens the web
// host's score-line page for that pair. Built in code: a province row with the picker button, the
// track's two segments and the search button.
class SearchScoreLineViewController : public BaseViewController
{
    Q_OBJECT

public:
    static constexpr const char *kSelectType = "submit_scoreline";

    explicit SearchScoreLineViewController(QObject *parent = nullptr);

    QString selectLocation; // the chosen province's name
    QString selectWenli;    // "w" arts, "l" science

    SegmentedControl *wenliSegmentedControl() const { return m_wenliSegmentedControl; }
    QLabel *selectLocationLabel() const { return m_selectLocationLabel; }
    QPushButton *locationButton() const { return m_locationButton; }
    QPushButton *searchButton() const { return m_searchButton; }

    void configureData() override;
    void initUI() override;
    void viewWillAppear(bool animated) override;
    void initLocation();
    void initWenli();

    // The controls' actions (named apart from the two fields they fill).
    void clickSelectLocation();
    void clickSelectWenli();
    void searchAction();

    void updateSelectedLocation(const QVariant &object);
    // The score-line page of the chosen province and track; empty when the province is not chosen or
    // not in the location list.
    QString getTargetUrl() const;
    void openURLOnWebView(const QString &address);

    // The province id (first two characters of "loc_id") of the first entry named exactly so, else of
    // the first whose name begins with it; empty for an empty name or no match.
    static QString provinceIdFor(const QString &name, const QVariantList &locations);
    // The "location" list of the "loc" resource.
    static QVariantList locationList();

protected:
    void viewDidLoad() override;

private:
    void showSelectedLocation();

    QPointer<SegmentedControl> m_wenliSegmentedControl;
    QPointer<QLabel> m_selectLocationLabel;
    QPointer<QPushButton> m_locationButton;
    QPointer<QPushButton> m_searchButton;
};
