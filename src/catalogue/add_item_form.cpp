#include "catalogue/add_item_form.h"

#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "foundation/app_registry.h"

#include <QDebug>

namespace kv {

AddItemForm::AddItemForm(QObject* parent) : QObject(parent) {}

bool AddItemForm::check(ManageMenuProvider& state) {
    return !state.itemNameController().text().trimmed().isEmpty() &&
           !state.priceController().text().isEmpty() && !state.chosenCategoryName().isEmpty();
}

QCoro::Task<AddItemForm::Outcome> AddItemForm::quickAdd(QPointer<QWidget> context) {
    auto running = run(Button::QuickAdd, context);
    Outcome outcome = co_await std::move(running);
    co_return outcome;
}

QCoro::Task<AddItemForm::Outcome> AddItemForm::addMoreInfo(QPointer<QWidget> context) {
    auto running = run(Button::AddMoreInfo, context);
    Outcome outcome = co_await std::move(running);
    co_return outcome;
}

void AddItemForm::setRunning(bool running) {
    if (running == m_running) return;
    m_running = running;
    emit runningChanged(running);
}

QCoro::Task<AddItemForm::Outcome> AddItemForm::run(Button button, QPointer<QWidget> context) {
    Outcome outcome;
    if (m_running) co_return outcome;
    // Both state objects live for the run; only this form may go while the request runs.
    ManageMenuProvider& state = AppRegistry::get<ManageMenuProvider>();
    GeneralHelper& helper = AppRegistry::get<GeneralHelper>();
    if (!check(state)) {
        outcome.kind = Outcome::Kind::Refused;
        outcome.message = fillAllFieldsText();
        co_return outcome;
    }
    // The name of the item this press adds, whatever the shared field holds when it is answered.
    const QString itemName = state.itemNameController().text();
    QPointer<AddItemForm> self(this);
    setRunning(true);
    // The catalogue state answers a refused add and one that never reached the back end with
    // the same error; only a refusal sets the empty id and announces it.
    int announced = 0;
    const QMetaObject::Connection watch =
        connect(&helper, &GeneralHelper::changed, this, [&announced] { ++announced; });
    auto adding = state.additemStatus(context);
    const Status status = co_await std::move(adding);
    if (self) {
        disconnect(watch);
        self->setRunning(false);
    }
    const bool refused = !status && announced > 0 && helper.addedItemId().isEmpty();
    if (!status && !refused) {
        qDebug().noquote() << QStringLiteral("Item not added: ") + status.errorMessage();
        outcome.kind = Outcome::Kind::NotSent;
        co_return outcome;
    }
    if (button == Button::AddMoreInfo) {
        // The back end refused the item: there is nothing to add more to, and nothing is emptied.
        outcome.kind = refused ? Outcome::Kind::NotAdded : Outcome::Kind::Added;
        if (!refused) outcome.itemName = itemName;
        co_return outcome;
    }
    // "Quick Add" empties the form for the next item, refused or not.
    state.setPicturePath(std::nullopt);
    state.itemNameController().clear();
    state.priceController().clear();
    state.descriptionController().clear();
    state.setChosenCategoryName(QString());
    outcome.kind = refused ? Outcome::Kind::NotAdded : Outcome::Kind::Added;
    co_return outcome;
}

} // namespace kv
