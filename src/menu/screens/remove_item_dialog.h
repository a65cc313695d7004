// The question a cart tile asks before it removes a line: "Yes" removes, "No" keeps it.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace kv {

class RemoveItemDialog : public QFrame {
    Q_OBJECT
public:
    explicit RemoveItemDialog(QWidget* parent = nullptr);

    QString title() const;
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    QSize sizeHint() const override;

signals:
    // Once, with the cashier's answer; the dialog closes itself after "No", its caller after "Yes".
    void answered(bool yes);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_title;
    QPushButton* m_yes;
    QPushButton* m_no;
};

} // namespace kv
