// The shop's extra categories with their options: switches, deletes, a rename, and the forms that
// add an option to a category or edit one.
#pragma once

#include "catalogue/screens/delete_alert_dialog_box.h"
#include "catalogue/screens/extras_card_parts.h"
#include "foundation/async_task.h"

#include <QWidget>

#include <nlohmann/json.hpp>

class QScrollArea;
class QStackedLayout;

namespace kv {

class ExtrasPageState;

class AllExtras : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit AllExtras(QWidget* parent = nullptr);

    ExtrasPageState& state() { return *m_state; }

protected:
    // The forms the cards open, as dialogs here; the phone tab opens them as bottom sheets.
    virtual void showRenameCategory(const QString& cateName, const QString& catid);
    virtual void showAddOption(const QString& catid, const QString& extraCategory);
    // The state holds the option (checkData) when this is called.
    virtual void showEditOption(const QString& cateId, const QString& cateName,
                                const Json& itemdata);
    // Asks before a delete; the phone tab asks in its bottom sheet.
    virtual void askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion);

private:
    QCoro::Task<void> fetchExtrasData();
    // Redraws once the events queued now have run, however many changes were announced.
    void scheduleRedraw();
    void redraw();
    QWidget* categoryCard(const Json& category, int position);
    // Loads the option into the edit state, then opens its form.
    void editOption(const Json& category, const Json& option);
    // The card parts' confirmation, through askDelete.
    extrascard::AskDelete asker();

    ExtrasPageState* m_state;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_notFound = nullptr;
    QScrollArea* m_scroll = nullptr;
    bool m_redrawQueued = false;
};

} // namespace kv
