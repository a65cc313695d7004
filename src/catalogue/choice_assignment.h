// The choice assignment page without its widgets: one row per choice group of the shop (ticked,
// mandatory, multiple selection, the selection limit), prepared from the item's stored links,
// and the page's load, switch, delete and SAVE sequences for the item added last.
#pragma once

#include "foundation/async_task.h"
#include "foundation/result.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace kv {

class GeneralHelper;

class ChoiceAssignment : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    struct Row {
        QString choiceId; // the group's "preference_id"
        bool checked = false;
        bool mandatory = false;
        bool multipleSelection = false;
        QString maxSelection = QStringLiteral("0");
        bool operator==(const Row&) const = default;
    };

    // The entries of every row's limit list.
    static const QStringList& maxSelectionChoices();
    // An item id the assignment may be sent for: not empty, not "null".
    static bool isItemId(const QString& itemId);

    // One row per group of the listing, unticked; each stored link whose group is in the list
    // ticks that group's row with its mandatory flag (the number 1) and limit. Links of groups
    // the list does not hold are skipped.
    static QList<Row> prepare(const Json& choiceListing, const Json& itemDetail);

    explicit ChoiceAssignment(GeneralHelper& helper, QObject* parent = nullptr);

    // The page's busy cover: set at creation, while a switch or a form's change runs.
    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    // The groups as the cache holds them now (rows may be fewer until the next rebuild).
    const Json& groups() const;
    int rowCount() const { return int(m_rows.size()); }
    // The row for a group's place; an unticked row past the end.
    Row row(int place) const;
    // The limit the row shows and sends: its own while multiple selection is on, else "0".
    QString shownMaxSelection(int place) const;

    void setChecked(int place, bool checked);
    void setMandatory(int place, bool mandatory);
    // Unticking keeps the row's limit for when it is ticked again.
    void setMultipleSelection(int place, bool multiple);
    // Ignored while the row's multiple selection is off.
    void setMaxSelection(int place, const QString& limit);

    // The rows afresh from the cached groups and the cached item details; unsaved ticks go.
    void addCheckList();

    // The groups, the item's details (only for a usable item id; otherwise no stored links
    // count), the rows; then busy clears. A failed step clears busy too, with the rows built
    // from what did load, and answers the error for the caller's failure toast.
    QCoro::Task<Status> fetchData();

    // The card's switch: busy, the status change, the rows rebuilt, busy off.
    QCoro::Task<Status> switchGroup(int place);
    // A confirmed group delete, then the rows rebuilt. Ignored (success) while one runs.
    QCoro::Task<Status> deleteGroup(QString choiceId);
    bool deleting() const { return m_deleting; }

    enum class SaveOutcome {
        Ignored, // a save was already running
        Refused, // no usable item id: nothing sent
        Saved,   // every ticked group was sent in turn
        Stopped, // a request got no answer or the item listing after it failed
    };
    // One assignment per ticked group in list order, each awaited with the item listing the
    // catalogue service fetches after it.
    QCoro::Task<SaveOutcome> save();
    bool saving() const { return m_saving; }

signals:
    void changed();

private:
    GeneralHelper& m_helper;
    QList<Row> m_rows;
    bool m_busy = true;
    bool m_saving = false;
    bool m_deleting = false;
    // The cached item details belong to the item added last (a failed or skipped fetch leaves
    // another item's there).
    bool m_detailsCurrent = false;
};

} // namespace kv
