#pragma once

#include "Controller/BaseViewController.h"
#include "Controller/Form/SelectSchoolDelegate.h"
#include "Service/FormRecord.h"
#include "View/Form/FormListHeaderView.h"
#include "View/Form/FormSchoolViewDelegate.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>

class FormSchoolView;
class ExactImageView;
class PlacedLabel;
class QPushButton;
class QScrollArea;
class SchoolInfo;

// Told by the editor opened by the smart wizard on the first run that the name was accepted and the
// save started: the wizard leaves for the home screen.
class FormDetailViewControllerDelegate
{
public:
    virtual ~FormDetailViewControllerDelegate() = default;
    virtual void clickDoneToReturnHome() = 0;
};

// The form editor: the header row (a tap opens the name and remarks editor) and one collapsible
// section per batch, whose row draws the batch's groups of lettered slots. Slots are filled, moved,
// emptied and opened from here; edit mode shows every slot's edit bar. Leaving saves the form on a
// snapshot of the record, so the screen closes at once; a save the server refuses or that fails
// stays on the device and the person is offered a retry.
class FormDetailViewController : public BaseViewController,
                                 public FormSchoolViewDelegate,
                                 public SelectSchoolDelegate
{
    Q_OBJECT

public:
    explicit FormDetailViewController(QObject *parent = nullptr);
    ~FormDetailViewController() override;

    QString formId() const { return m_formId; }
    // Starts loading that form at once.
    void setFormId(const QString &formId);
    QString remarksAI;
    bool isManually = false;
    bool isShowDetailFromList = false;
    FormDetailViewControllerDelegate *delegate = nullptr; // not owned

    // The screen that picks a school for a slot, pushed by the editor: given the batch code, the
    // schools already in the slot's group, the form's score, track and province, and the callback
    // that takes the chosen school. Tests put their own screen here; by default the school picker
    // is pushed with the editor as its delegate.
    using SchoolPickerFactory = std::function<ViewController *(const QString &batch, const QStringList &schoolIds,
                                                               const QString &score, const QString &wl,
                                                               const QString &locName,
                                                               std::function<void(const SchoolInfo &)> chosen)>;
    static void setSchoolPickerFactory(SchoolPickerFactory factory);

    FormRecord *record() const { return m_record; }
    FormListHeaderView *headerView() const { return m_header; }
    QList<FormSchoolView *> schoolViews() const { return m_schoolViews; }
    // The header button of batch section s (1-based), or nothing while it is not built.
    QPushButton *batchButton(int section) const;
    // The arrow of batch section s's header: upright while the batch is open, turned over while closed.
    ExactImageView *batchArrow(int section) const;
    // The batch's name over its header, and the groups' captions in the order drawn.
    PlacedLabel *batchLabel(int section) const;
    QList<PlacedLabel *> groupLabels() const;
    QPushButton *editItem() const { return m_editItem; }
    QPushButton *backItem() const { return m_backItem; }
    QPushButton *backHomeButton() const { return m_backHomeButton; }
    bool editFlag() const { return m_editFlag; }
    bool hadChangedData() const { return m_record->hadChangedData; }

    void configureData() override;
    void initUI() override;
    void reloadTableView();
    void gotoEdit();
    void gotoEditForm();
    void doButton(int tag);
    void gotoBack();
    void gotoHome();

    // The slot views' requests.
    void didSelectAddSchool(FormSchoolView *view) override;
    void didSelectChangeSchool(FormSchoolView *view) override;
    void didSelectChangeSequence(FormSchoolView *view, bool isUp) override;
    void didSelectDeleteSchool(FormSchoolView *view) override;
    void didSelectShowDetail(FormSchoolView *view) override;
    // A school came back from the picker for the slot in hand.
    void didFinishSelectSchool(const SchoolInfo &school) override;

    bool navigationShouldPopOnBackButton() override;

    // Sends one save; when it is refused or fails, the message is shown with a retry.
    static void startSave(const FormRecord::SaveJob &job);

protected:
    void viewDidLoad() override;

private:
    bool isAfterWizard() const { return !isManually && !isShowDetailFromList; }
    FormRecord::SlotIndex indexOf(const FormSchoolView *view) const;
    void openSchoolPicker(FormSchoolView *view);
    void handleUpdateChoice(const QVariant &object);
    void showNamePrompt(std::function<void()> accepted);
    void saveAndLeave(bool popToRoot);
    void refreshSlotView(FormSchoolView *view);
    // Makes the parts of the slots that the scroll area shows now.
    void buildSlotsInView();

    FormRecord *m_record = nullptr;
    QString m_formId;
    bool m_editFlag = false;
    QPointer<FormSchoolView> m_tempFormSchoolView;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_content;
    QPointer<FormListHeaderView> m_header; // moved to each page built anew
    QList<FormSchoolView *> m_schoolViews;
    QList<QPointer<QPushButton>> m_batchButtons;
    QList<QPointer<ExactImageView>> m_batchArrows;
    QList<QPointer<PlacedLabel>> m_batchLabels;
    QList<QPointer<PlacedLabel>> m_groupLabels;
    // The angle each batch's arrow was last turned to, by section.
    QHash<int, qreal> m_arrowRotations;
    QPushButton *m_editItem = nullptr;
    QPushButton *m_backItem = nullptr;
    QPushButton *m_backHomeButton = nullptr;
};
