#pragma once

#include "Controller/BaseViewController.h"
#include "View/PickerTableViewDelegate.h"
#include "ui/WebViewDelegate.h"

#include <QPointer>
#include <QStringList>

class BackdropView;
#include "ui/BarButtonItem.h"
class SinglePickerTableView;
class WebView;

// The school or major ranking page of the web host, with a condition button that switches it between
// undergraduate ("bk") and vocational ("zk") rankings. No share button and no command bridge: a
// command address only fails to load, and that failure is never shown.
class RankingViewController : public BaseViewController, public PickerTableViewDelegate, public WebViewDelegate
{
    Q_OBJECT

public:
    explicit RankingViewController(QObject *parent = nullptr);

    QString url;
    qint64 selectedIndex = 0;
    bool isShowErrorFlag = false;

    bool isSchoolRanking() const { return m_isSchool; }
    QStringList pickerData() const { return m_pickerData; }
    WebView *webView() const { return m_webView; }
    BarButtonItem *rightBarButtonItem() const { return m_rightBarButtonItem; }
    SinglePickerTableView *pickerTableView() const { return m_pickerTableView; }
    BackdropView *maskView() const { return m_maskView; }

    void initUI() override;
    void restoreCookieIfNeeded();
    void selectType();
    void hidePickerView();
    void didSelectIndex(qint64 index) override;
    void reloadCurrentViewData() override;

    void didStartLoad(WebView *webView) override;
    void didFinishLoad(WebView *webView) override;
    void didFailLoad(WebView *webView, const WebLoadError &error) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addMaskView();
    void fadeMask(bool shown);
    void setButtonTitle(bool vocational);
    void showConditionButton();

    bool m_isSchool = false;
    QStringList m_pickerData;
    WebView *m_webView = nullptr;
    QPointer<BarButtonItem> m_rightBarButtonItem;
    SinglePickerTableView *m_pickerTableView = nullptr;
    BackdropView *m_maskView = nullptr;
    int m_maskFades = 0; // a fade-out takes the mask away only if no fade began after it
};
