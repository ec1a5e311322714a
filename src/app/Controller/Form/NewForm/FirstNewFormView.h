#pragma once

#include "Util/WeakDelegate.h"
#include "View/BaseCustomView.h"
#include "View/ExactImageView.h"

#include <QPointer>

class PlacedLabel;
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
    PlacedLabel *titleLabel() const { return m_title; }
    PlacedLabel *firstLine() const { return m_firstLine; }
    ExactImageView *stepPicture() const { return m_stepPicture; }
    QList<PlacedLabel *> stepNames() const { return m_stepNames; }
    AttributedLabel *secondLine() const { return m_secondLine; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSubviews();

    WeakDelegate<FirstNewFormViewDelegate> m_delegate;
    ExactImageView *m_picture = nullptr;
    PlacedLabel *m_title = nullptr;
    PlacedLabel *m_firstLine = nullptr;
    AttributedLabel *m_secondLine = nullptr;
    ExactImageView *m_stepPicture = nullptr;
    QList<PlacedLabel *> m_stepNames;
    QPushButton *m_start = nullptr;
};
