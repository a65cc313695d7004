// The plain snack bar of the sign-up pages: a dark bar at the foot of the window.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace kv {

// The dark bar at the foot of the window that the sign-up pages report a refused request with; it
// goes by itself after four seconds.
class SnackBar : public QWidget {
    Q_OBJECT
public:
    static SnackBar* show(QWidget* window, const QString& message);
    QString message() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SnackBar(QWidget* window, const QString& message);
    void place();
    QLabel* m_text;
};

} // namespace kv
