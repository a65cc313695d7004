// The first-run set-up checklist: add products, choose the services, launch offers.
#pragma once

#include "foundation/async_task.h"

#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

namespace kv {

// Reads the set-up status when it opens and shows only the busy animation until then. Made by
// the services page's "Next" (offerStepDone false) or by its own SKIP (true); a SKIP-made page
// whose two steps are finished offers the success sheet.
class SetUpPage : public QWidget {
    Q_OBJECT
public:
    enum class StepState { Finished, Current, Pending };

    explicit SetUpPage(bool offerStepDone = false, QWidget* parent = nullptr);

    bool offerStepDone() const { return m_offerStepDone; }
    bool productsDone() const { return m_productsDone; }
    bool servicesDone() const { return m_servicesDone; }
    bool isLoading() const { return m_isLoading; }
    StepState stepState(int step) const;

private:
    QCoro::Task<void> fetchData();
    void build();
    QWidget* stepCard(int step);
    void openSuccessSheet();

    bool m_offerStepDone;
    bool m_productsDone = false;
    bool m_servicesDone = false;
    bool m_isLoading = true;
    QStackedLayout* m_stack;
};

} // namespace kv
