// The kit's main action button: filled with the brand colour, white label.
#pragma once

#include <QPushButton>

#include <functional>

class CustomElevatedButton : public QPushButton {
    Q_OBJECT
public:
    CustomElevatedButton(const QString& label, std::function<void()> onTap,
                         QWidget* parent = nullptr);
};
