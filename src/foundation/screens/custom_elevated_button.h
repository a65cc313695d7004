// The kit's main action button: filled with the brand colour, white label.
#pragma once

#include <QPushButton>

#include <functional>

// The label is text as written: an ampersand in it is drawn and read, not taken as a mnemonic.
class CustomElevatedButton : public QPushButton {
    Q_OBJECT
public:
    CustomElevatedButton(const QString& label, std::function<void()> onTap,
                         QWidget* parent = nullptr);
};
