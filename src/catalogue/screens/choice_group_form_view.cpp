/*
 * Shows a ChoiceGroupForm's fields, options and errors in a dialog or a sheet and passes the
 * user's actions on to it. The way back runs through signals: the form and GeneralHelper announce
 * a change, and redraw() reads errors and options from the form again. Saving, adding and deleting
 * are coroutines that hold a PageGuard across their wait, since the view can be closed meanwhile.
 * The view does not own the form; m_form turns null when the form dies, and the actions then do
 * nothing.
 */
#include "catalogue/screens/choice_group_form_view.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "foundation/app_registry.h"
#include "foundation/page_guard.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace kv {

// form must not be null here: its text models are bound and its signal connected without a test.
ChoiceGroupFormView::ChoiceGroupFormView(ChoiceGroupForm* form, Form kind, Busy busy,
                                         QWidget* parent)
    : AlertDialogPanel(parent), m_form(form), m_kind(kind), m_busy(std::move(busy)) {
    setObjectName(kind == Form::Dialog ? QStringLiteral("editChoicesDialog")
                                       : QStringLiteral("editChoicesSheet"));
    m_stack = new QStackedLayout;
    m_loader = new QWidget;
    auto* loaderLayout = new QVBoxLayout(m_loader);
    loaderLayout->addWidget(CommonLoader::commonLoader());
    m_loader->setMinimumHeight(240);
    m_content = new QWidget;
    auto* layout = new QVBoxLayout(m_content);
    m_column = layout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    layout->addLayout(choiceparts::titleLine(
        QStringLiteral("Edit Choices"), QStringLiteral("editChoicesTitle"),
        QStringLiteral("editChoicesClose"), [this] { Navigator::closeOwnRoute(this); }));
    m_name = choiceparts::field(QStringLiteral("Choice Name"), QStringLiteral("editChoiceName"),
                                form->choiceName());
    layout->addWidget(m_name.box);
    m_option = choiceparts::field(QStringLiteral("Add Options"), QStringLiteral("editChoiceOption"),
                                  form->optionName());
    QPushButton* more = choiceparts::outlinedButton(QStringLiteral("Add More"),
                                                    QStringLiteral("editChoiceAddMore"));
    // The returned task is dropped on purpose: a QCoro coroutine starts at once and runs on
    // without anyone awaiting it.
    connect(more, &QPushButton::clicked, this, [this] { addMore(); });
    layout->addLayout(choiceparts::fieldWithButton(m_option, more));
    m_strip =
        choiceparts::strip(QStringLiteral("editChoiceChips"), kind == Form::Dialog ? 100 : 40);
    // A hidden strip takes no part in the layout, so this width counts once there are options;
    // with the side margins of 24 the content is then at least 548 wide.
    if (kind == Form::Dialog) m_strip.area->setMinimumWidth(500);
    layout->addWidget(m_strip.area);
    auto* saveButton = new CustomElevatedButton(QStringLiteral("Save"), [this] { save(); });
    saveButton->setObjectName(QStringLiteral("editChoiceSave"));
    saveButton->setMinimumSize(160, 46);
    layout->addWidget(saveButton, 0, Qt::AlignHCenter);
    m_stack->addWidget(m_content);
    m_stack->addWidget(m_loader);
    setContentLayout(m_stack);

    connect(form, &ChoiceGroupForm::changed, this, &ChoiceGroupFormView::redraw);
    connect(&AppRegistry::get<GeneralHelper>(), &GeneralHelper::changed, this,
            &ChoiceGroupFormView::redraw);
    // Brings errors and chips in line with the form before the view is shown; the refit at its end
    // has no effect yet.
    redraw();
}

// Returns null when the form could not be opened, so callers must test the result.
ChoiceGroupFormView* ChoiceGroupFormView::open(QWidget* context, ChoiceGroupForm* form, Form kind,
                                               Busy busy, AskDelete askDelete) {
    auto* view = new ChoiceGroupFormView(form, kind, std::move(busy));
    // Set after construction, which is early enough: it is read when a chip's delete is clicked.
    view->m_askDelete = std::move(askDelete);
    if (kind == Form::Dialog) {
        if (!AlertDialogPanel::open(context, view, true)) return nullptr;
        return view;
    }
    Navigator* navigator = Navigator::of(context);
    if (!navigator) {
        // No navigator has taken the view over, so it is deleted here.
        delete view;
        return nullptr;
    }
    navigator->push(view, RouteKind::BottomSheet, true);
    return view;
}

void ChoiceGroupFormView::redraw() {
    if (!m_form) return;
    // A dialog is not covered, and a sheet without a busy function counts as not busy. Covering
    // swaps the page of the stack, so the fields keep what was typed.
    const bool covered = m_kind == Form::Sheet && m_busy && m_busy();
    m_stack->setCurrentWidget(covered ? m_loader : m_content);
    choiceparts::showError(m_name, m_form->nameError());
    choiceparts::showError(m_option, m_form->optionError());
    QStringList names;
    for (const auto& option : m_form->options())
        names << CatalogueRecords::textOf(option, "option_name");
    // Only when the options changed: a redraw for a typed letter keeps the strip as it is.
    if (property("chipTexts").toStringList() != names) {
        // The shown names are kept as a dynamic property. Before the first filling it reads as an
        // empty list, so a form without options leaves the strip hidden, as strip() made it.
        setProperty("chipTexts", names);
        QPointer<ChoiceGroupFormView> self(this);
        choiceparts::fillStrip(m_strip, QStringLiteral("editChoice"), names, [self](int position) {
            if (self) self->askDeleteOption(position);
        });
    }
    choiceparts::refit(this, m_kind == Form::Sheet);
}

void ChoiceGroupFormView::failed() {
    CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
}

// Done closes the view and Failed shows a toast and leaves it open for another try; other outcomes
// leave it open without a toast.
QCoro::Task<void> ChoiceGroupFormView::save() {
    if (!m_form) co_return;
    const PageGuard page(this);
    auto saving = m_form->save();
    const ChoiceGroupForm::Outcome outcome = co_await std::move(saving);
    // The view may have been destroyed during the wait, so no member is touched before this test.
    if (!page) co_return;
    if (outcome == ChoiceGroupForm::Outcome::Failed) failed();
    if (outcome == ChoiceGroupForm::Outcome::Done) Navigator::closeOwnRoute(this);
}

// Unlike save(), success leaves the form open for the next option.
QCoro::Task<void> ChoiceGroupFormView::addMore() {
    if (!m_form) co_return;
    const PageGuard page(this);
    auto adding = m_form->addMore();
    const ChoiceGroupForm::Outcome outcome = co_await std::move(adding);
    if (page && outcome == ChoiceGroupForm::Outcome::Failed) failed();
}

void ChoiceGroupFormView::askDeleteOption(int position) {
    if (!m_form || m_form->running()) return;
    const auto options = m_form->options();
    // The position comes from a chip built earlier, so it is checked against the options of this
    // moment.
    if (position < 0 || position >= int(options.size())) return;
    // The id is read now and handed on instead of the position: if the option at 0 goes while the
    // question is open, the one at 1 moves to 0, but its id stays.
    const QString optionId = CatalogueRecords::textOf(options[position], "preference_option_id");
    QPointer<ChoiceGroupFormView> self(this);
    DeleteAlertDialogBox::Deletion deletion = [self, optionId](DeleteAlertDialogBox::Close close) {
        if (self) self->deleteOption(optionId, std::move(close));
    };
    if (m_askDelete)
        m_askDelete(this, QStringLiteral("Choice"), std::move(deletion));
    else
        DeleteAlertDialogBox::showDeleteAlertDialog(this, QStringLiteral("Choice"),
                                                    std::move(deletion));
}

// Tests running() again because time has passed since the question was put. The arguments are
// taken by value so that they live on in the coroutine during the wait.
QCoro::Task<void> ChoiceGroupFormView::deleteOption(QString optionId, std::function<void()> close) {
    if (!m_form || m_form->running()) co_return;
    const PageGuard page(this);
    auto removing = m_form->deleteOption(optionId);
    const ChoiceGroupForm::Outcome outcome = co_await std::move(removing);
    if (page && outcome == ChoiceGroupForm::Outcome::Failed) failed();
    // Runs even when the view is gone, since the question has its own closer. Failure closes the
    // question too; an ignored request leaves it open.
    if (outcome != ChoiceGroupForm::Outcome::Ignored && close) close();
}

} // namespace kv
