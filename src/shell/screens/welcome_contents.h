// The columns of the welcome and role-choice pages, shared by their desktop and phone layouts.
#pragma once

#include <QAbstractButton>

namespace kv {

// Logo, "Welcome to Kavrello POS", and "Sign up", "Login" and "Watch Demo", wired for the page's
// layout.
QWidget* welcomeColumn(QWidget* page, bool phone);
// Logo, "Welcome", "Please Choose your Role!", the Admin and staff tiles and "Back".
QWidget* roleChoiceColumn(QWidget* page, bool phone);

// "Watch Demo": no order, table or cart stays selected, the cashier frame will show the order
// screen, and the demonstration sign-in starts without being waited for.
void startWatchDemo(QWidget* page);

// A rounded pill with a round picture badge at its start and a label.
class RoleTile : public QAbstractButton {
    Q_OBJECT
public:
    RoleTile(const QString& label, const QString& picture, const QColor& fill,
             QWidget* parent = nullptr);
    QSize sizeHint() const override { return {320, 64}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_picture;
    QColor m_fill;
};

} // namespace kv
