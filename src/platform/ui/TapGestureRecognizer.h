#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVariant>

#include <functional>

class QWidget;

// Recognises a tap (press and release close together) on a view and its children that do not take
// the touch themselves. The view then also answers screen readers and automation as a button whose
// press action taps its centre (give it an accessible name), and the keyboard as one: Tab reaches it,
// Space or Enter taps it.
class TapGestureRecognizer : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(TapGestureRecognizer *)>;

    explicit TapGestureRecognizer(QWidget *view, Handler handler = {});
    ~TapGestureRecognizer() override;

    QWidget *view() const;
    // Where the last tap was, in the coordinates of view (nullptr: the recogniser's own view).
    QPointF locationInView(const QWidget *view = nullptr) const;

    int numberOfTapsRequired() const;
    void setNumberOfTapsRequired(int taps); // 1 or 2
    bool isEnabled() const;
    void setEnabled(bool enabled);

    QVariant customData() const;
    void setCustomData(const QVariant &data);

    // A tap at this point of the view, as if a person made it (automation, accessibility press).
    void simulateTap(const QPointF &pointInView);

    // The recogniser attached to a view, if any.
    static TapGestureRecognizer *recognizerFor(const QWidget *view);
    // A tappable view that holds a two-state choice (a chip) says whether it is chosen, as a
    // checkable button does; the look alone would leave screen readers guessing.
    static void setAccessibleChecked(QWidget *view, bool checked);

signals:
    void recognized(TapGestureRecognizer *recognizer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_view;
    Handler m_handler;
    QPointF m_pressAt;
    QPointF m_location;
    bool m_pressed = false;
    int m_taps = 1;
    bool m_enabled = true;
};
