#pragma once

#include <QWidget>

class IntroModel;
class QLabel;

// A page of the swipe intro: its title and description in white over a clear background, so that the
// pager's background layers show through.
class IntroView : public QWidget
{
    Q_OBJECT

public:
    IntroView(const QRect &frame, const IntroModel &model, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_titleLabel; }
    QLabel *descriptionLabel() const { return m_descriptionLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutLabels();

    QLabel *m_titleLabel = nullptr;
    QLabel *m_descriptionLabel = nullptr;
};
