#pragma once

#include "Controller/BaseViewController.h"

#include <QList>
#include <QPointer>

class FormListHeaderView;
class FormRecord;
class FormSchoolView;
class QScrollArea;

// The form editor. Until its own screen is built it is a stand-in that shows one form as the editor
// will: the header row (a tap opens the name and remarks editor) and, per batch, its groups of lettered
// slots. It loads the form formId (or builds a new one from the configuration) into the form record,
// takes a new name and remarks, and saves the form when it is left after a change.
class FormDetailViewController : public BaseViewController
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

    FormRecord *record() const { return m_record; }
    FormListHeaderView *headerView() const { return m_header; }
    QList<FormSchoolView *> schoolViews() const { return m_schoolViews; }

    void configureData() override;
    void initUI() override;
    void reloadTableView();
    void gotoEditForm();

    bool navigationShouldPopOnBackButton() override;

protected:
    void viewDidLoad() override;

private:
    FormRecord *m_record = nullptr;
    QString m_formId;
    QScrollArea *m_scroll = nullptr;
    QPointer<QWidget> m_content;
    FormListHeaderView *m_header = nullptr;
    QList<FormSchoolView *> m_schoolViews;
};
