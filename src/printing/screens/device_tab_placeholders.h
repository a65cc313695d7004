// Stand-ins for the device tab screens not built yet (the network tabs are real): each shows its
// tab's name.
#pragma once

#include "foundation/screens/kit_fonts.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace kv {

// Has no Q_OBJECT, so neither it nor the classes made from it can declare signals or slots, and
// the meta-object reports them as QWidget. Tell them apart by object name, which equals the text
// shown.
class DeviceTabPlaceholder : public QWidget {
public:
    DeviceTabPlaceholder(const QString& name, QWidget* parent) : QWidget(parent) {
        setObjectName(name);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(name);
        label->setFont(KitFonts::poppins(14, 500));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
};

// Turns the class name into the string as well: an argument of Foo defines class Foo, named and
// labelled "Foo". Use it inside namespace kv; the closing semicolon is already included.
#define KV_DEVICE_TAB_PLACEHOLDER(Name)                                                            \
    class Name : public DeviceTabPlaceholder {                                                     \
    public:                                                                                        \
        explicit Name(QWidget* parent = nullptr)                                                   \
            : DeviceTabPlaceholder(QStringLiteral(#Name), parent) {                                \
        }                                                                                          \
    };

} // namespace kv
