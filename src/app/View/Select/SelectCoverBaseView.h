#pragma once

#include "View/BaseCustomView.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

class QLabel;
class QPushButton;
class QScrollArea;
class RuleView;
class SelectCoverViewDelegate;

// The common base of the select screen's two filter panels: every option table the panels offer, the
// batches, hot cities and provinces read from the shipped "batch", "province" and "loc" files, the
// saved scores of the local score store, and the panel frame (a head bar with the title, OK and clear,
// over a scrolling content area in which the panel stacks its sections). The band above the head bar
// closes the panel.
class SelectCoverBaseView : public BaseCustomView
{
    Q_OBJECT

public:
    static constexpr qreal kHeadTop = 150;
    static constexpr qreal kHeadHeight = 38;

    ~SelectCoverBaseView() override;

    SelectCoverViewDelegate *delegate = nullptr;
    QScrollArea *contentView = nullptr;
    QWidget *container = nullptr;

    QVariantList areaArr;
    QVariantList hotCityArr;
    QVariantList provinceArr;
    QList<QVariantMap> batchArr;
    QVariantList schoolLevelArr;
    QStringList schoolTypeArr;
    QStringList bkMajorTypeArr;
    QStringList zkMajorTypeArr;
    QList<QVariantMap> abroadArr;
    QList<QVariantMap> scoreArr;
    int selectInfoType = 0;

    void configureData();
    void initUI();
    virtual void clickOK() {}
    // Returns the widgets of this panel (only) to their first state.
    virtual void clickClear();
    static bool hasChanged(double value, const QString &text);

    // The tables as the panel builds them from the files' contents (for the panel and its tests).
    static QList<QVariantMap> batchesOf(const QVariant &batchFile, const QString &province);
    static QVariantList hotCitiesOf(const QVariantList &locations);
    static QVariantList provincesOf(const QVariantList &locations, const QVariantList &provinces);

    // Tests read other files in place of the shipped ones; empty texts go back to the shipped files.
    static void setResourcePathsForTesting(const QString &batch, const QString &province, const QString &loc);

    QLabel *titleLabel() const { return m_titleLabel; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *clearButton() const { return m_clearButton; }
    QPushButton *closeBand() const { return m_closeBand; }
    QWidget *headBar() const { return m_headBar; }

protected:
    // titleKey: the string-table key of the panel's title.
    SelectCoverBaseView(const QRect &frame, const QString &titleKey, QWidget *parent);

    // Sets the container's height (the scrollable height) to bottom.
    void setContentBottom(int bottom);
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void closePanel();
    void layoutFrame();

    QString m_titleKey;
    QWidget *m_headBar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_clearButton = nullptr;
    QPushButton *m_closeBand = nullptr;
    RuleView *m_line = nullptr;
};
