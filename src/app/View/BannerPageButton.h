#pragma once

#include <QAbstractButton>

class QLabel;

// A carousel page or ranking picture that can be pressed: the picture from its address fills the
// button, which glows while pressed: a soft white spot over the picture's middle. Its accessible
// name says what it opens.
class BannerPageButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit BannerPageButton(QWidget *parent = nullptr);

    // Loads the picture from the address (only http and https are fetched).
    void setPictureURL(const QString &address);
    QLabel *imageView() const { return m_imageView; }
    // The glow over the picture, shown while the button is down (none before the first press).
    QLabel *glowView() const { return m_glowView; }
    static constexpr int kGlowDiameter = 40;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    // A finger moved off or lifted outside: no longer down, without a signal of its own.
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void restyle();
    void placeGlow();

    QLabel *m_imageView = nullptr;
    QLabel *m_glowView = nullptr;
};
