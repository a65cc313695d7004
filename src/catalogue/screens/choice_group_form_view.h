// The choice-group edit form on screen: "Edit Choices" with the name, the option field with
// "Add More", the option chips and "Save"; a dialog over the choices list, a sheet over the
// choice assignment page (which covers it with the busy indicator while the page is busy).
#pragma once

#include "catalogue/choice_group_form.h"
#include "catalogue/screens/choice_form_parts.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "foundation/screens/alert_dialog_panel.h"

#include <QPointer>

#include <functional>

class QStackedLayout;
class QVBoxLayout;

namespace kv {

class ChoiceGroupFormView : public AlertDialogPanel {
    Q_OBJECT
public:
    enum class Form { Dialog, Sheet };
    // Whether the page behind is busy (the sheet then shows the busy indicator).
    using Busy = std::function<bool()>;
    // How a chip's delete is confirmed (empty: the delete dialog).
    using AskDelete = std::function<void(QWidget* context, const QString& kind,
                                         DeleteAlertDialogBox::Deletion deletion)>;

    ChoiceGroupFormView(ChoiceGroupForm* form, Form kind, Busy busy = {},
                        QWidget* parent = nullptr);

    // Opens the form over the context's page: a dismissible dialog or bottom sheet.
    static ChoiceGroupFormView* open(QWidget* context, ChoiceGroupForm* form, Form kind,
                                     Busy busy = {}, AskDelete askDelete = {});

    // The column the fields sit in, for a sheet that lifts it above the on-screen keyboard.
    QVBoxLayout* contentColumn() const { return m_column; }

    ChoiceGroupForm* form() const { return m_form; }
    void redraw();

    QCoro::Task<void> save();
    QCoro::Task<void> addMore();
    void askDeleteOption(int position);

private:
    QCoro::Task<void> deleteOption(QString optionId, std::function<void()> close);
    void failed();

    QPointer<ChoiceGroupForm> m_form;
    Form m_kind;
    Busy m_busy;
    AskDelete m_askDelete;
    QVBoxLayout* m_column = nullptr;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_loader = nullptr;
    QWidget* m_content = nullptr;
    choiceparts::Field m_name{};
    choiceparts::Field m_option{};
    choiceparts::Strip m_strip{};
};

} // namespace kv
