#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

// What a screen shows in the navigation bar while it is on top: the title (or a title view), bar
// button items on either side, and whether the back button shows. The back button of every screen
// is the arrow alone: its title is always empty.
class NavigationItem : public QObject
{
    Q_OBJECT

public:
    explicit NavigationItem(QObject *parent = nullptr);
    ~NavigationItem() override; // the item widgets go with the screen

    QString title() const;
    void setTitle(const QString &title);
    QWidget *titleView() const;
    void setTitleView(QWidget *view); // the bar takes it over

    // Any widget serves as an item (usually a BarButtonItem); the bar takes them over.
    QList<QWidget *> leftBarButtonItems() const;
    void setLeftBarButtonItems(const QList<QWidget *> &items);
    void setLeftBarButtonItem(QWidget *item);
    QList<QWidget *> rightBarButtonItems() const;
    void setRightBarButtonItems(const QList<QWidget *> &items);
    void setRightBarButtonItem(QWidget *item);

    bool hidesBackButton() const;
    void setHidesBackButton(bool hides);

    // The title the back button shows when this screen lies below the top: always empty.
    QString backBarButtonTitle() const;

signals:
    void changed();

private:
    static QList<QWidget *> live(const QList<QPointer<QWidget>> &items);
    QString m_title;
    QPointer<QWidget> m_titleView;
    QList<QPointer<QWidget>> m_left;
    QList<QPointer<QWidget>> m_right;
    bool m_hidesBack = false;
};
