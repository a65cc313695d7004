// Gives the item just added its extra categories: one card per category of the shop, ticked for
// the categories the item offers, with "Mandatory", "Multiple Selection Option" and its limits;
// the shop's extras are kept up in place through the page's four sheets.
#pragma once

#include "foundation/async_task.h"

#include <QWidget>

#include <nlohmann/json.hpp>

class QScrollArea;
class QStackedLayout;

namespace kv {

class ExtrasPageState;

class AddExtras : public QWidget {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    explicit AddExtras(const QString& newItemName, QWidget* parent = nullptr);

    ExtrasPageState& state() { return *m_state; }
    // SAVE: the assignments, then the page closes (it stays for a refusal).
    QCoro::Task<void> save();

private:
    QCoro::Task<void> fetchExtrasData();
    void scheduleRedraw();
    void redraw();
    QWidget* buildTitleBar(const QString& itemName);
    QWidget* buildEmptyPage();
    QWidget* categoryCard(const Json& category, int position);
    void editOption(const Json& category, const Json& option);

    ExtrasPageState* m_state;
    QWidget* m_titleBar = nullptr;
    QStackedLayout* m_stack = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_bottomBar = nullptr;
    bool m_redrawQueued = false;
};

} // namespace kv
