// Which item sizes carry one tax: the desktop page, and what it shares with the phone page.
#pragma once

#include "foundation/async_task.h"
#include "tax/apply_tax_state.h"
#include "tax/screens/tax_editor.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QVBoxLayout;

namespace kv {

// What the desktop and phone pages share: the list read on the registered Api, the per-size
// toggle, the all-items actions and their outcome toasts. Object names: "applyTaxBack",
// "applyTaxAll", "removeTaxAll", "applyTaxLoading"; row n (from 1) "applyTaxRow<n>" holding
// "applyTaxCheck<n>", "applyTaxName<n>", "applyTaxAmount<n>", "applyTaxLine<n>_<k>" (k from 1),
// "applyTaxNetLabel<n>", "applyTaxNet<n>" and "applyTaxOther<n>".
class ApplyTaxBody : public QWidget {
    Q_OBJECT
public:
    ApplyTaxBody(TaxLayout layout, std::int64_t taxId, nlohmann::ordered_json taxType,
                 QString taxName, QWidget* parent = nullptr);

    TaxLayout taxLayout() const { return m_layout; }
    std::int64_t taxId() const { return m_state->taxId(); }
    const nlohmann::ordered_json& taxType() const { return m_state->taxType(); }
    // True from the opening and from each change until the list read after it has ended.
    bool isLoading() const { return m_loading; }
    // The rows drawn by the last read: the registered list when it is this tax's, else empty.
    const nlohmann::ordered_json& shownItems() const { return m_state->items(); }

signals:
    // A list read has ended and its outcome is drawn (tests wait on it).
    void drawn();

private:
    void redraw();
    QWidget* listView();
    QWidget* itemRow(const nlohmann::ordered_json& item, int row);
    QWidget* buttonRow();
    void goBack();
    void confirmAll(bool apply);

    // Reads the list for this tax and draws it; false when the read failed or the registered
    // list is not this tax's (a failure toast has then been shown).
    QCoro::Task<bool> fetchData();
    QCoro::Task<> toggle(nlohmann::ordered_json item, bool value);
    QCoro::Task<> changeAll(bool apply);

    TaxLayout m_layout;
    ApplyTaxState* m_state;
    QString m_taxName;
    bool m_loading = true;
    QVBoxLayout* m_host = nullptr;
    QPointer<QWidget> m_content;
};

// The desktop page: it took the tax list's place, and has the owner's footer bar.
class ApplyTax : public ApplyTaxBody {
    Q_OBJECT
public:
    ApplyTax(std::int64_t taxId, nlohmann::ordered_json taxType, QString taxName,
             QWidget* parent = nullptr);
};

} // namespace kv
