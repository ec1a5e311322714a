#pragma once

#include <QWidget>

class QMovie;

// A view that plays an animated picture (GIF data from the program's resources) scaled into its frame,
// over and over, without taking clicks.
class AnimatedImageView : public QWidget
{
    Q_OBJECT

public:
    explicit AnimatedImageView(QWidget *parent = nullptr);

    // Plays the named picture of the resources ("loadingGif" reads ":/images/loadingGif.gif").
    // False when there is no such picture or it cannot be read.
    bool playNamed(const QString &name);
    // The picture's own size (its pixels), as an image read from the same file gives it.
    static QSize naturalSize(const QString &name);

    int frameCount() const;
    bool isPlaying() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMovie *m_movie = nullptr;
};
