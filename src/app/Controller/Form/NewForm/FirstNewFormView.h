#pragma once

#include "Util/WeakDelegate.h"
#include "View/BaseCustomView.h"

#include <QPointer>

class QLabel;
class QPushButton;
class AttributedLabel;
class FirstNewFormViewDelegate;

// The smart form wizard's intro panel: a picture, a title, two lines of explanation with a highlighted
// data figure, the three step names under a step picture and one start button, which tells the
// delegate and does nothing else.
class FirstNewFormView : public BaseCustomView
{
    Q_OBJECT

public:
    explicit FirstNewFormView(const QRect &frame, QWidget *parent = nullptr);

    FirstNewFormViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(FirstNewFormViewDelegate *delegate);

    void loadSubviews() override;
    QPushButton *startButton() const;
    QWidget *picture() const { return m_picture; }
    QLabel *titleLabel() const { return m_title; }
    AttributedLabel *secondLine() const { return m_secondLine; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    WeakDelegate<FirstNewFormViewDelegate> m_delegate;
    QWidget *m_picture = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_firstLine = nullptr;
    AttributedLabel *m_secondLine = nullptr;
    QLabel *m_stepPicture = nullptr;
    QList<QLabel *> m_stepNames;
    QPushButton *m_start = nullptr;
};
