// The shop's desktop tax list with its editor, and what it shares with the phone list.
#pragma once

#include "tax/screens/tax_editor.h"
#include "tax/tax_list_state.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace kv {

class Route;

// What the desktop and phone lists share: the choices that outlive the editor, the fetch that
// draws only the newest answer, the editor, the duplicate warning and the deletion.
class TaxListBody : public QWidget {
    Q_OBJECT
public:
    TaxListBody(TaxLayout layout, QWidget* parent = nullptr);

    TaxLayout taxLayout() const { return m_layout; }
    TaxChoices& choices() { return m_state->choices(); }
    // The taxes drawn by the newest answer (an empty list after a failed fetch).
    const nlohmann::ordered_json& taxes() const { return m_state->taxes(); }
    bool isDrawn() const { return m_drawn; }
    TaxEditor* editor() const { return m_editor; }

    // Asks for the list again; the busy circle stands in until the answer.
    void build();

signals:
    // An answer of the list has been drawn (tests wait on it).
    void drawn();

protected:
    // The body's place in the page, filled with the busy circle or the list.
    void setHost(QVBoxLayout* host) { m_host = host; }
    virtual QWidget* listView(const nlohmann::ordered_json& taxes) = 0;
    // The editor in a dialog or sheet; null when the page lies in no route stack.
    Route* openEditor(bool isAdd, const nlohmann::ordered_json& tax);
    void openAlreadyExist();
    // Sends the deletion without waiting; the list is read again when it has been carried out.
    void deleteTax(std::int64_t taxId);
    // The bordered card shown for an empty list.
    QWidget* emptyCard() const;
    // The list's filled buttons ("Add Taxes", "Apply") and the name of row n's cells.
    static QPushButton* filledButton(const QString& objectName, const QString& label);
    static QString numbered(const char* name, int row);
    // Row n's edit or delete icon, named for a reader by the action and the tax's name.
    QToolButton* rowAction(const char* name, int row, const QString& icon, QStringView action,
                           const nlohmann::ordered_json& tax) const;

private:
    void drawList(bool ok);
    QCoro::Task<> sendDelete(std::int64_t taxId);
    void show(QWidget* content);

    TaxLayout m_layout;
    TaxListState* m_state;
    QVBoxLayout* m_host = nullptr;
    QPointer<QWidget> m_content;
    QPointer<TaxEditor> m_editor;
    QPointer<Route> m_editorRoute;
    bool m_drawn = false;
};

// The desktop tax list: owner header, "Add Taxes" with today's date, the table and the owner
// footer. Row n (from 1) names its cells "taxSrNo_n", "taxName_n", "taxPercentage_n",
// "taxType_n", "taxApply_n", "taxEdit_n", "taxDelete_n"; the add button is "addTaxesButton".
class Tax : public TaxListBody {
    Q_OBJECT
public:
    explicit Tax(QWidget* parent = nullptr);

    Route* showDialogSheet(bool isAdd, const nlohmann::ordered_json& tax);
    void showAlreadyExistDialog();
    // Object names "taxDeleteDialog", "taxDeleteCancel", "taxDeleteConfirm".
    static Route* showDeleteDialog(QWidget* context, std::function<void()> deletion);

protected:
    QWidget* listView(const nlohmann::ordered_json& taxes) override;
};

} // namespace kv
