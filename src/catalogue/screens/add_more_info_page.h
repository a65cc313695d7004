// The page after "Add More Info": the item just added, under "Additional Information", with the
// entries that give it variants, choices and extras, and the button that ends the flow (back to
// the add form for an owner, else on to the set-up checklist's service choice alone).
#pragma once

#include "foundation/async_task.h"

#include <QWidget>

class QVBoxLayout;

namespace kv {

class AddMoreInfoPage : public QWidget {
    Q_OBJECT
public:
    explicit AddMoreInfoPage(const QString& newItemName, QWidget* parent = nullptr);

    QString itemName() const { return m_itemName; }

    // The bottom button: an owner goes back; otherwise the service choice becomes the only page.
    void done();
    // "Add Variant": the shop's variants first, then the variant page (nothing when they cannot
    // be fetched; presses meanwhile are ignored).
    QCoro::Task<void> openVariants();
    void openChoices();
    void openExtras();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QString m_itemName;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_bottom = nullptr;
    bool m_fetchingVariants = false;
};

} // namespace kv
