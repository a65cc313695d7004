// A page not built yet: shows its own name, so a run and a test can see where navigation led.
#pragma once

#include <QWidget>

namespace kv {

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    PlaceholderPage(const QString& name, QWidget* parent);
};

} // namespace kv
