#pragma once

#include "Controller/BaseViewController.h"
#include "View/SchoolMajorListViewDelegate.h"

#include <QList>
#include <QPointer>

#include <memory>

class BarButtonItem;
class CollectNetworkUtil;
class CommonPromptView;
class PagedList;
class MajorInfo;
class QPushButton;
class SchoolInfo;
class SchoolMajorListView;
class BaseRequestInfo;

// The earlier screen of collected schools and majors: signed out, a prompt with sign-in and register
// buttons; signed in, the two-list view with an edit mode in which rows are picked, all picked at once
// and removed from the collection on the server. It keeps no counts.
class CollectMainViewController : public BaseViewController, public SchoolMajorListViewDelegate
{
    Q_OBJECT

public:
    explicit CollectMainViewController(QObject *parent = nullptr);
    ~CollectMainViewController() override;

    BarButtonItem *editItem() const { return m_editItem; }
    // The signed-out prompt and its two buttons, made when the screen first shows signed out or when
    // asked for.
    CommonPromptView *promptView();
    // The two lists, made when the screen first shows signed in (none before).
    SchoolMajorListView *listView() const { return m_listView; }
    QWidget *operateView() const { return m_operateView; }
    QPushButton *selectAllButton() const { return m_selectAllButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QPushButton *loginButton();
    QPushButton *registerButton();
    bool isEditing() const;

    void clickEdit();
    // Leaves edit mode (nothing when not in it).
    void endEditMode();
    void clickSelectAll();
    void clickDelete();
    void clickLogin();
    void clickRegister();
    void handleUserLogin();
    void handleLogout();

    // SchoolMajorListViewDelegate
    void searchSchoolData() override;
    void searchMajorData() override;
    void openURL(const QString &address) override;
    void updateEditState() override;

protected:
    void configureData() override;
    void initUI() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutViews();
    void makeOperateView();
    void makePrompt();
    void makeListView();
    void setSignedIn(bool signedIn);
    void removalAnswered(bool schools, const std::optional<QJsonObject> &answer,
                         const QList<std::shared_ptr<SchoolInfo>> &schoolsBefore,
                         const QList<std::shared_ptr<MajorInfo>> &majorsBefore);
    PagedList *makeList(bool schools);

    std::unique_ptr<CollectNetworkUtil> m_networkUtil;
    std::unique_ptr<BaseRequestInfo> m_requestInfo;
    QPointer<BarButtonItem> m_editItem;
    CommonPromptView *m_promptView = nullptr;
    QPushButton *m_loginButton = nullptr;
    QPushButton *m_registerButton = nullptr;
    QPointer<SchoolMajorListView> m_listView;
    QWidget *m_operateView = nullptr;
    QPushButton *m_selectAllButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    // The collected school-majors and majors, each in one answer; asking again drops the earlier one.
    PagedList *m_lists[2];
    // Answers and asks made while signed out, before the lists are made: handed to them when they are.
    QList<std::shared_ptr<SchoolInfo>> m_heldSchools;
    QList<std::shared_ptr<MajorInfo>> m_heldMajors;
    bool m_heldNeedsSchools = true;
    bool m_heldNeedsMajors = true;
};
