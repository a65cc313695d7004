/*
 * Shows a new-choice-group form that lives outside this view as a bottom sheet. The constructor
 * ties the fields to the form's text models, and clicks call the form. The form's changed signal
 * leads back to redraw(), which shows its errors and pending options. The form is held through a
 * guarded pointer, because it may go away before the view does.
 */
#include "catalogue/screens/add_choices_form_view.h"

#include "foundation/page_guard.h"
#include "foundation/screens/custom_elevated_button.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/navigator.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

// The form must not be null here, since its text models are used at once; open() checks that
// before building the view.
AddChoicesFormView::AddChoicesFormView(AddChoicesForm* form, QWidget* parent)
    : AlertDialogPanel(parent), m_form(form) {
    setObjectName(QStringLiteral("addChoicesSheet"));
    auto* layout = new QVBoxLayout;
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(14);
    // The close callback gets a guarded pointer instead of this, so a call after the view is gone
    // does nothing.
    QPointer<AddChoicesFormView> self(this);
    layout->addLayout(choiceparts::titleLine(QStringLiteral("Add Choices"),
                                             QStringLiteral("addChoicesSheetTitle"),
                                             QStringLiteral("addChoicesSheetClose"), [self] {
                                                 if (!self) return;
                                                 if (self->m_form) self->m_form->discard();
                                                 Navigator::closeOwnRoute(self);
                                             }));
    m_name = choiceparts::field(QStringLiteral("Choice Name"), QStringLiteral("addChoiceName"),
                                form->choiceName());
    layout->addWidget(m_name.box);
    m_option = choiceparts::field(QStringLiteral("Add Options"), QStringLiteral("addChoiceOption"),
                                  form->optionName());
    QPushButton* more =
        choiceparts::outlinedButton(QStringLiteral("Add More"), QStringLiteral("addChoiceAddMore"));
    connect(more, &QPushButton::clicked, this, [this] {
        if (m_form) m_form->addMore();
    });
    layout->addLayout(choiceparts::fieldWithButton(m_option, more));
    m_strip = choiceparts::strip(QStringLiteral("addChoiceChips"), 40);
    layout->addWidget(m_strip.area);
    // A QCoro task starts when called and runs on after its return value is dropped, so the click
    // handler need not wait.
    auto* saveButton = new CustomElevatedButton(QStringLiteral("Save"), [this] { save(); });
    saveButton->setObjectName(QStringLiteral("addChoiceSave"));
    saveButton->setMinimumSize(160, 46);
    layout->addWidget(saveButton, 0, Qt::AlignHCenter);
    setContentLayout(layout);
    connect(form, &AddChoicesForm::changed, this, &AddChoicesFormView::redraw);
    redraw();
}

AddChoicesFormView* AddChoicesFormView::open(QWidget* context, AddChoicesForm* form) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator || !form) return nullptr;
    // The form is reopened before the view exists, so the constructor already reads the new state.
    form->open();
    auto* view = new AddChoicesFormView(form);
    navigator->push(view, RouteKind::BottomSheet, true);
    return view;
}

void AddChoicesFormView::redraw() {
    if (!m_form) return;
    choiceparts::showError(m_name, m_form->nameError());
    choiceparts::showError(m_option, m_form->optionError());
    const QStringList pending = m_form->pendingOptions();
    // The chipTexts property remembers the options last drawn. With "Small" drawn and "Small,
    // Large" pending the strip is refilled; when only an error changes, the chips stay as they
    // are.
    if (property("chipTexts").toStringList() != pending) {
        setProperty("chipTexts", pending);
        QPointer<AddChoicesForm> form(m_form);
        choiceparts::fillStrip(m_strip, QStringLiteral("addChoice"), pending, [form](int position) {
            if (form) form->removePending(position);
        });
    }
    choiceparts::refit(this, true);
}

QCoro::Task<void> AddChoicesFormView::save() {
    if (!m_form) co_return;
    // The guard is taken before the wait, because the view may be destroyed while the save is
    // pending; after that, no member may be touched.
    const PageGuard page(this);
    auto saving = m_form->save();
    const AddChoicesForm::Outcome outcome = co_await std::move(saving);
    if (!page) co_return;
    if (outcome == AddChoicesForm::Outcome::Failed)
        CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
    // Only Saved closes the sheet. Failed shows the toast and leaves it open, and other outcomes
    // leave it open without one.
    if (outcome == AddChoicesForm::Outcome::Saved) Navigator::closeOwnRoute(this);
}

} // namespace kv
