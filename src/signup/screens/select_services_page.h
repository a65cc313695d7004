// The set-up checklist's choice of services: one switch per ordering method the back end offers.
#pragma once

#include "foundation/async_task.h"

#include <QWidget>

class QPushButton;
class QToolButton;
class QStackedLayout;
class QVBoxLayout;

namespace kv {

// Shows only the busy animation until both lists have loaded. Its bottom button reads "Save"
// once the checklist is done ("isSetupDone" true) and goes back to its opener; otherwise "Next",
// which makes the checklist the only page.
class SelectServicesPage : public QWidget {
    Q_OBJECT
public:
    explicit SelectServicesPage(QWidget* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    QPushButton* bottomButton() const { return m_button; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> fetchData();
    void showContent();
    void refreshBack();
    void press();

    bool m_isLoading = true;
    QStackedLayout* m_stack;
    QWidget* m_content;
    QVBoxLayout* m_cards;
    QPushButton* m_button;
    QToolButton* m_back;
};

} // namespace kv
