// The help page: how to reach the support team by chat, telephone or e-mail.
#pragma once

#include <QWidget>

class QToolButton;

namespace kv {

// The contacts are installation settings; the page keeps no state. Its texts come from the
// message catalogue.
class SupportPage : public QWidget {
    Q_OBJECT
public:
    explicit SupportPage(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateBack();

    QToolButton* m_back;
    bool m_watching = false;
};

} // namespace kv
