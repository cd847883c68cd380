#pragma once

#include <QComboBox>

#include <functional>

// A drop-down list that tells when its list opens.
class PopupComboBox : public QComboBox
{
public:
    using QComboBox::QComboBox;
    std::function<void()> popupOpened;

    void showPopup() override
    {
        if (popupOpened)
            popupOpened();
        QComboBox::showPopup();
    }
};
