// The shop's variants, renamed and deleted in place.
#pragma once

#include "catalogue/screens/delete_alert_dialog_box.h"
#include "foundation/async_task.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;
class QStackedLayout;

namespace kv {

class GeneralHelper;

class AllVariant : public QWidget {
    Q_OBJECT
public:
    enum class Shown { Busy, NotFound, Rows };

    explicit AllVariant(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    Shown shown() const { return m_shown; }
    // The variant form as a dialog for one variant ("Edit Variant", "Update").
    void showEditVariantAlertDialog(const QString& name, const QString& variantId);

protected:
    // What a row's edit picture opens; the phone tab opens its sheet instead of the dialog.
    virtual void editVariant(const QString& name, const QString& variantId);
    // Asks before a delete; the phone tab asks in its bottom sheet.
    virtual void askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion);
    // Space between the rows and the weight of the names; set before the first load ends.
    int m_rowSpacing = 10;
    int m_nameWeight = 500;

private:
    void draw();
    QCoro::Task<void> load();
    void deleteVariant(const QString& variantId);

    GeneralHelper& m_helper;
    bool m_loading = true;
    bool m_loadFailed = false;
    Shown m_shown = Shown::Busy;
    QStackedLayout* m_stack;
    QWidget* m_loader;
    QWidget* m_notFound;
    QScrollArea* m_scroll;
};

} // namespace kv
