#pragma once

#include "Controller/BaseViewController.h"
#include "Controller/Form/SelectMajorDelegate.h"
#include "View/Form/ChoiceDetailMajorViewDelegate.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ChoiceDetailAdjustButton;
class ChoiceDetailMajorView;
class MajorInfo;
class PagedList;
class QLabel;
class QPushButton;
class QScrollArea;
class SchoolCardView;
class SchoolInfo;

// The detail of one school slot of a form: the school with its filing line, chance, ranking and
// salary figure, one row per major position and the adjustment choice. In edit mode the majors are
// changed, moved and cleared in place: every change goes to the slot at once (majorsChanged). Leaving
// posts "Notification_Choice_Update" with [major ids, adjustment accepted].
//
// The slot's two lists are kept the same length, at least majorCount entries each, and the majors of
// the answer are matched to positions by id, so every position can be filled, moved or cleared
// whatever the slot held or the server answered.
class ChoiceDetailViewController : public BaseViewController,
                                   public ChoiceDetailMajorViewDelegate,
                                   public SelectMajorDelegate
{
    Q_OBJECT

public:
    explicit ChoiceDetailViewController(QObject *parent = nullptr);
    ~ChoiceDetailViewController() override;

    // --- inputs ---
    QString schId;
    QString batch;
    int majorCount = 0;
    QStringList majorIds;    // the slot's "major_list"
    QJsonArray majorInfoArr; // the slot's "old_major_list": {"major_id", "major_name"} per position
    bool isSelectAdjust = true;
    QString paramLocName;
    QString paramWl;
    QString paramScore;
    // Called after every change of the majors with both lists.
    std::function<void(const QStringList &majorIds, const QJsonArray &majorInfoArr)> majorsChanged;

    // The screen that picks a major for a position, pushed by the detail; the callback takes the
    // choice. Tests put their own screen here; by default the major picker is pushed with the
    // detail as its delegate.
    using MajorPickerFactory = std::function<ViewController *(const QString &schoolId, const QString &batch,
                                                              const QStringList &majorIds, const QString &locName,
                                                              const QString &score, const QString &wl,
                                                              std::function<void(const MajorInfo &)> chosen)>;
    static void setMajorPickerFactory(MajorPickerFactory factory);

    // --- state ---
    QJsonObject dataDict;
    QList<std::shared_ptr<MajorInfo>> majorArr;
    bool editFlag() const { return m_editFlag; }

    void configureData() override;
    void initUI() override;
    void loadData();
    void getChoiceInfo();
    void gotoBack();
    void gotoEdit();
    void gotoSelectAdjust();
    void changeSequence(ChoiceDetailMajorView *view, bool isUp);
    void didFinishSelectMajor(const MajorInfo &major) override;

    void didSelectMajor(ChoiceDetailMajorView *view) override;
    void clickChange(ChoiceDetailMajorView *view) override;
    void clickUp(ChoiceDetailMajorView *view) override;
    void clickDown(ChoiceDetailMajorView *view) override;
    void clickDelegate(ChoiceDetailMajorView *view) override;
    void didSelectShowDetail(ChoiceDetailMajorView *view) override;

    bool navigationShouldPopOnBackButton() override;

    // The filing line of the school row, as plain text.
    static QString filingText(const SchoolInfo &school);

    QList<ChoiceDetailMajorView *> majorViews() const { return m_majorViews; }
    ChoiceDetailAdjustButton *adjustButton() const { return m_adjustButton; }
    QPushButton *editItem() const { return m_editItem; }
    // The school row's drawing, once the answer has brought the school.
    SchoolCardView *schoolView() const { return m_schoolView; }

private:
    // The flag, and the event a change of it sends, follow the row however it was flipped.
    void adjustFlipped(bool accepted);
    void takeChoiceInfo(const std::optional<QJsonObject> &answer);
    void normaliseLists();
    void reloadTableView();
    // Shows the answer's school and figures in the rows built, or builds them.
    void showChoiceInfo();
    void buildSchoolRow(QWidget *row);
    void openSchoolPage();
    void openMajorPicker(ChoiceDetailMajorView *view);
    int positionOf(const ChoiceDetailMajorView *view) const;
    void notifyChanged();

    bool m_editFlag = false;
    QPointer<ChoiceDetailMajorView> m_tempMajorView;
    int m_tempPosition = -1;
    // The figures of the slot's majors, in one answer.
    PagedList *m_majors = nullptr;
    QScrollArea *m_scroll = nullptr;
    QList<ChoiceDetailMajorView *> m_majorViews;
    ChoiceDetailAdjustButton *m_adjustButton = nullptr;
    QPushButton *m_editItem = nullptr;
    SchoolCardView *m_schoolView = nullptr;
    QPointer<QWidget> m_schoolRow;
    QPointer<QWidget> m_tappedRow; // the school row that has its tap
};
