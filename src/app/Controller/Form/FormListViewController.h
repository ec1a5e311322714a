#pragma once

#include "Controller/BaseViewController.h"
#include "Controller/Form/NewForm/AINewFormViewControllerDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableView.h"
#include "ui/TableViewDelegate.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

#include <memory>

class PagedList;
class BarButtonItem;
class FormInfo;
class FormListCell;
class QPushButton;
class TableView;

// The signed-in user's application forms as the server keeps them, one card per form. A row opens the
// form in the editor; a swipe or edit mode deletes (the row goes at once and comes back when the
// server refuses); the floating button adds a form through the smart wizard or by hand. It keeps
// "user_form_list_count" equal to the list it last received or shortened. An answer with an error
// code shows the server's message and keeps the list and the count as they were. While forms saved
// signed out are still being uploaded, an empty answer is not the list: it keeps loading and asks
// again once the upload has ended.
class FormListViewController : public BaseViewController,
                               public TableViewDataSource,
                               public TableViewDelegate,
                               public AINewFormViewControllerDelegate
{
    Q_OBJECT

public:
    explicit FormListViewController(QObject *parent = nullptr);
    ~FormListViewController() override;

    void configureData() override;
    void initUI() override;

    void getFormListData();
    void handleAddedForm();
    void reloadCurrentViewData() override;
    // Sends the delete; done gets the answer (nothing on a failed transfer).
    void deleteFormList(const QString &formId, std::function<void(const std::optional<QJsonObject> &)> done);
    void gotoEdit();
    void addForm();
    void gotoAINewForm();

    // AINewFormViewControllerDelegate
    void openDetailFormVC(const QString &formId, const QString &remarks) override;
    void newFormLoseJumpBack(const QString &message) override;

    // TableViewDataSource / TableViewDelegate
    int numberOfRows(TableView *table, int section) override;
    TableViewCell *cellForRow(TableView *table, const TableViewIndexPath &indexPath) override;
    void didSelectRow(TableView *table, const TableViewIndexPath &indexPath) override;

    // The delete commit of a row (swipe or edit mode).
    void commitDelete(int row);

    TableView *tableView() const { return m_tableView; }
    const QList<std::shared_ptr<FormInfo>> &dataArr() const { return m_dataArr; }
    // The add button draws its picture itself, at its own size in the button's frame.
    QPushButton *addButton() const { return m_addButton; }
    static QPixmap addPicture();
    BarButtonItem *editItem() const { return m_editItem; }
    bool isEditing() const { return m_editing; }

signals:
    // An answer of the list was handled (shown, refused or lost).
    void listAnswerHandled();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpForms();
    void pushFormDetail(const QString &formId, bool fromList, bool manually, const QString &remarks);
    void layoutAddButton();
    void writeCount() const;

    QPointer<TableView> m_tableView;
    QPushButton *m_addButton = nullptr;
    BarButtonItem *m_editItem = nullptr;
    QList<std::shared_ptr<FormInfo>> m_dataArr;
    bool m_editing = false;
    // The forms come in one answer; a later load drops the answer of an earlier one.
    PagedList *m_forms = nullptr;
    // An empty answer came while an upload was on its way: the list asks again when it ends.
    bool m_waitingForUpload = false;
};
