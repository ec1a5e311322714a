#pragma once

#include "foundation/NotificationCenter.h"

#include <QVariantMap>
#include <QWidget>

// Base of the app's custom views: a build hook the creator calls once (after setting what the content
// depends on), analytics events, and release of the view's notification observers when it is removed.
class BaseCustomView : public QWidget
{
    Q_OBJECT

public:
    explicit BaseCustomView(QWidget *parent = nullptr);
    explicit BaseCustomView(const QRect &frame, QWidget *parent = nullptr);
    ~BaseCustomView() override;

    virtual void loadSubviews() {}

    // Takes the view out of its parent and drops its notification observers. The view lives on, owned
    // by the caller from then on, who may add it to a parent again (and observe again) or delete it.
    virtual void removeFromSuperview();

    void addAnalyticsEvent(const QString &eventId);

protected:
    // Observes a notification for as long as the view lives.
    void observe(const QString &name, NotificationCenter::Handler handler);
};
