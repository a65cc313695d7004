// The phone catalogue's extras tab: the extras list drawn for a phone, its option and rename
// forms as bottom sheets and its deletes asked in the delete sheet.
#pragma once

#include "catalogue/screens/all_extras.h"

namespace kv {

class AllExtrasM : public AllExtras {
    Q_OBJECT
public:
    explicit AllExtrasM(QWidget* parent = nullptr);

protected:
    void showRenameCategory(const QString& cateName, const QString& catid) override;
    void showAddOption(const QString& catid, const QString& extraCategory) override;
    void showEditOption(const QString& cateId, const QString& cateName,
                        const Json& itemdata) override;
    void askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion) override;
};

} // namespace kv
