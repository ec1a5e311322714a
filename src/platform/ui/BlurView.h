#pragma once

#include <QImage>
#include <QWidget>

// A light blur over the views beneath it in its parent: captureBelow() takes what they show at that
// moment, blurred and lightened, and the view paints that picture (at its ViewAlpha alpha, as any view).
class BlurView : public QWidget
{
    Q_OBJECT

public:
    static constexpr qreal kRadius = 20;

    explicit BlurView(QWidget *parent = nullptr);

    // Takes the picture of the parent's area under this view, without this view and what lies above it.
    void captureBelow();
    QImage picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
