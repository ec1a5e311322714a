#pragma once

#include <QObject>
#include <QPointer>

// A delegate its holder does not own: it reads as null once the delegate's object is gone, so a
// holder that outlives its opener calls nobody. A delegate that is no QObject cannot be watched and
// reads as null too.
template <class Delegate>
class WeakDelegate
{
public:
    WeakDelegate &operator=(Delegate *delegate)
    {
        m_delegate = delegate;
        m_object = dynamic_cast<QObject *>(delegate);
        return *this;
    }

    Delegate *get() const { return m_object ? m_delegate : nullptr; }
    // Set to something that is no QObject (and so reads as null).
    bool isUnwatched() const { return m_delegate && !m_object; }

private:
    Delegate *m_delegate = nullptr;
    QPointer<QObject> m_object;
};
