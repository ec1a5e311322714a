/*
 * Holds what a screen puts in the navigation bar and emits changed() when a setter alters it, so
 * that a listener can read the values again. Widgets are held through QPointers, because the bar
 * they are handed to may destroy them first; the getters skip those that are gone.
 */
#include "NavigationItem.h"

NavigationItem::NavigationItem(QObject *parent)
    : QObject(parent)
{
}

NavigationItem::~NavigationItem()
{
    // A widget already destroyed reads as null here, and deleting null does nothing.
    for (const auto &w : m_left + m_right)
        delete w.data();
    delete m_titleView.data();
}

QString NavigationItem::title() const { return m_title; }

void NavigationItem::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

QWidget *NavigationItem::titleView() const { return m_titleView; }

void NavigationItem::setTitleView(QWidget *view)
{
    m_titleView = view;
    emit changed();
}

QList<QWidget *> NavigationItem::live(const QList<QPointer<QWidget>> &items)
{
    QList<QWidget *> out;
    for (const auto &w : items)
        if (w)
            out.append(w);
    return out;
}

QList<QWidget *> NavigationItem::leftBarButtonItems() const { return live(m_left); }

void NavigationItem::setLeftBarButtonItems(const QList<QWidget *> &items)
{
    // Widgets in both lists survive: going from A, B to B, C deletes A alone. deleteLater() lets a
    // button replace itself from its own click handler.
    for (const auto &old : m_left)
        if (old && !items.contains(old))
            old->deleteLater();
    m_left.clear();
    for (QWidget *w : items)
        m_left.append(w);
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(QWidget *item)
{
    // Null clears the side instead of storing a null entry.
    setLeftBarButtonItems(item ? QList<QWidget *>{item} : QList<QWidget *>{});
}

QList<QWidget *> NavigationItem::rightBarButtonItems() const { return live(m_right); }

void NavigationItem::setRightBarButtonItems(const QList<QWidget *> &items)
{
    for (const auto &old : m_right)
        if (old && !items.contains(old))
            old->deleteLater();
    m_right.clear();
    for (QWidget *w : items)
        m_right.append(w);
    emit changed();
}

void NavigationItem::setRightBarButtonItem(QWidget *item)
{
    setRightBarButtonItems(item ? QList<QWidget *>{item} : QList<QWidget *>{});
}

bool NavigationItem::hidesBackButton() const { return m_hidesBack; }

void NavigationItem::setHidesBackButton(bool hides)
{
    if (hides == m_hidesBack)
        return;
    m_hidesBack = hides;
    emit changed();
}

QString NavigationItem::backBarButtonTitle() const
{
    return QString(""); // the arrow alone on every screen
}
