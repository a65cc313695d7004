// The desktop order screen: categories, items with the code and name searches, and the cart with
// its earlier KOTs, order types and checkout buttons.
#pragma once

#include <QWidget>

namespace kv {

class MenuScreen : public QWidget {
    Q_OBJECT
public:
    explicit MenuScreen(QWidget* parent = nullptr);
    ~MenuScreen() override;
};

} // namespace kv
