#pragma once

#include <QObject>
#include <QString>

#include <optional>

class CustomUISlider;
class HomeMaskView;
class QPushButton;

// The wizard's fifth page: the key-university and undergraduate shares the student aims for, on two
// sliders (the undergraduate share never below the key-university one), and the don't-know button.
// It builds the page into the overlay, stores the shares and tells the host.
class HomeMaskSharesStep : public QObject
{
public:
    explicit HomeMaskSharesStep(HomeMaskView &view);

    // Builds the page once, then shows it.
    void load();
    void changeSliderValue(CustomUISlider *slider);
    void changedSliderValue(CustomUISlider *slider);
    void saveUserConfig();
    void clickSkipSchoolInfo();

private:
    void updateShareLine(int lineTag, const QString &formatKey, double share);
    // The key-university and undergraduate share sliders and their values; nothing before the page
    // is built.
    struct Shares
    {
        CustomUISlider *keySlider = nullptr;
        CustomUISlider *benSlider = nullptr;
        int key = 0;
        int ben = 0;
    };
    std::optional<Shares> shares() const;
    // A key-university share above a chosen undergraduate share is refused, with a message.
    bool refuses(const Shares &shares);

    HomeMaskView &m_view;
};
