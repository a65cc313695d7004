/*
 * Lists the shop's choice groups as rows with a switch, an edit button and a delete button. The
 * rows come from GeneralHelper's choice listing through m_state; the helper's changed signal, a
 * finished fetch, a finished deletion and a form that starts or stops running lead to redraw(),
 * which builds the rows anew. Editing gives a ChoiceGroupForm owned by the page to showForm(), and
 * deleting passes through askDelete() to deleteGroup(). The page holds one form at a time and does
 * not replace it while it runs.
 */
#include "catalogue/screens/all_choices.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/choice_group_form.h"
#include "catalogue/general_helper.h"
#include "catalogue/screens/choice_form_parts.h"
#include "catalogue/screens/choice_group_form_view.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/delete_alert_dialog_box.h"
#include "catalogue/screens/list_pane.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/page_guard.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {

using Json = nlohmann::ordered_json;

// The groups while the listing has any "data"; null otherwise (the pane then shows its
// not-found page). A first entry with an empty "choices_list" is an empty list.
Json allChoicesRows(const GeneralHelper& helper) {
    if (CatalogueRecords::dataList(helper.choiceListing()).empty()) return Json();
    return CatalogueRecords::firstEntryList(helper.choiceListing(), "choices_list");
}

QPushButton* allChoicesIcon(const QString& picture, const QString& objectName,
                            const QString& accessibleName) {
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setAccessibleName(accessibleName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(32, 32);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* icon = new SvgPicture(picture, {28, 28}, button);
    // A picture of 28 in a button of 32 leaves 2 pixels on each side.
    icon->move(2, 2);
    // The picture is a widget lying over the button and would otherwise take the clicks meant for
    // it.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    return button;
}

} // namespace

AllChoices::AllChoices(QWidget* parent)
    : QWidget(parent), m_helper(AppRegistry::get<GeneralHelper>()),
      m_state(
          [this] { return allChoicesRows(m_helper); },
          [](const Json& group) { return CatalogueRecords::textOf(group, "preference_name"); }) {
    setObjectName(QStringLiteral("AllChoices"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pane = new ListPane(QStringLiteral("allChoices"), QString());
    // The groups are few: this list has no search.
    m_pane->searchBox()->hide();
    layout->addWidget(m_pane);
    connect(&m_helper, &GeneralHelper::changed, this, &AllChoices::redraw);
    // The first draw shows the state as it stands before the fetch has an answer.
    redraw();
    [[maybe_unused]] auto loading = fetchData();
}

QCoro::Task<Status> AllChoices::fetchData() {
    const PageGuard page(this);
    auto fetching = m_helper.getChoicesData();
    const Status status = co_await std::move(fetching);
    // The caller still receives the status when the page is gone, but no member is touched and no
    // signal is sent.
    if (!page) co_return status;
    if (m_state.finishLoad(status))
        CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
    redraw();
    // Sent after redraw(), so a listener finds the new rows already in the pane.
    emit loaded(status.ok());
    co_return status;
}

void AllChoices::redraw() {
    m_state.redraw();
    // Busy comes first, so missing rows are not reported as "not found" while a request or a form
    // is running.
    if (m_state.busy()) {
        m_pane->showBusy();
        return;
    }
    if (m_state.absent()) {
        m_pane->showNotFound(QStringLiteral("Choices"));
        return;
    }
    QList<QWidget*> rows;
    const Json& groups = m_state.rows();
    // The place in the listing goes into the object names and is also what the edit form is opened
    // with.
    for (int place = 0; place < int(groups.size()); ++place)
        rows << groupRow(place, groups[place]);
    m_pane->showRows(rows);
}

QWidget* AllChoices::groupRow(int place, const Json& group) {
    const CustomColors colors;
    const QString id = CatalogueRecords::textOf(group, "preference_id");
    const Json active = group.value("is_active", Json());
    // Only a number equal to 0 means off. A 1, a missing key, a null or the text "0" leaves the
    // switch on.
    const bool off = active.is_number() && active.get<double>() == 0.0;
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("allChoicesRow%1").arg(place));
    // The selector names this one card, so the labels inside it do not inherit the border; the
    // object name must therefore be set before the style sheet.
    card->setStyleSheet(QStringLiteral("QFrame#%1 { background: white; border: 1px solid %2;"
                                       " border-radius: 10px; }")
                            .arg(card->objectName(), colors.fieldBorderColor.name()));
    card->setMinimumHeight(56);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 6, 10, 6);
    row->setSpacing(8);
    auto* name =
        new choiceparts::ElidedChoiceName(CatalogueRecords::textOf(group, "preference_name"));
    name->setObjectName(QStringLiteral("allChoicesName%1").arg(place));
    name->setFont(KitFonts::poppins(15, m_nameWeight));
    name->setStyleSheet(QStringLiteral("color: %1;").arg(colors.darkGreyColor.name()));
    name->setAlignment(catalogueStartAlignment());
    row->addWidget(name, 1);
    QPushButton* edit = allChoicesIcon(QStringLiteral(":/assets/catalogue_edit.svg"),
                                       QStringLiteral("allChoicesEdit%1").arg(place),
                                       AppLocalizations::of(this)->text(u"Edit"));
    // The id is captured as a copy, since the group it was read from may be replaced before the
    // click.
    connect(edit, &QPushButton::clicked, this, [this, place, id] { editGroup(place, id); });
    row->addWidget(edit);
    QPushButton* remove = allChoicesIcon(QStringLiteral(":/assets/catalogue_delete.svg"),
                                         QStringLiteral("allChoicesDelete%1").arg(place),
                                         AppLocalizations::of(this)->text(u"Delete"));
    QPointer<AllChoices> self(this);
    // The connection ends with the page, but the dialog's callback may be called later, so that
    // one goes through the guarded pointer.
    connect(remove, &QPushButton::clicked, this, [this, self, id] {
        askDelete(QStringLiteral("Choice"), [self, id](DeleteAlertDialogBox::Close close) {
            if (self) self->deleteGroup(id, std::move(close));
        });
    });
    row->addWidget(remove);
    // Not awaited: the switch shows the stored state until the refetch announces the new one.
    auto* toggle = new CustomSwitch(
        !off,
        [this, id, off](bool) {
            // The stored state decides what is sent: a group that is off sends "1", one that is on
            // sends "0". The switch's own new value is ignored.
            [[maybe_unused]] auto change =
                m_helper.changeStatusOfChoice(id, off ? QStringLiteral("1") : QStringLiteral("0"));
        },
        0.7);
    toggle->setObjectName(QStringLiteral("allChoicesSwitch%1").arg(place));
    toggle->setAccessibleName(CatalogueRecords::textOf(group, "preference_name"));
    row->addWidget(toggle);
    return card;
}

QCoro::Task<void> AllChoices::deleteGroup(QString preferenceId, std::function<void()> close) {
    // One deletion runs at a time; a further request returns here before anything is sent.
    if (m_deleting) co_return;
    const PageGuard page(this);
    m_deleting = true;
    auto removing = m_helper.deleteChoice(preferenceId);
    const Status status = co_await std::move(removing);
    if (!page) co_return;
    m_deleting = false;
    if (!status) CustomToast().showFailedCustomToast(this, QStringLiteral("Something Went Wrong"));
    // Nothing is fetched here: the rows are drawn from the listing the helper holds once the
    // deletion is answered.
    redraw();
    // The dialog closes after a failure too, once the message is up. Calling an empty
    // std::function would throw, hence the test.
    if (close) close();
}

void AllChoices::showEditChoicesAlertDialog(int place, const QString& preferenceId) {
    editGroup(place, preferenceId);
}

void AllChoices::showForm(ChoiceGroupForm* form) {
    ChoiceGroupFormView::open(this, form, ChoiceGroupFormView::Form::Dialog);
}

// The deletion function receives the callback that closes the dialog, so it decides when the
// dialog goes away.
void AllChoices::askDelete(const QString& kind, DeleteAlertDialogBox::Deletion deletion) {
    DeleteAlertDialogBox::showDeleteAlertDialog(this, kind, std::move(deletion));
}

void AllChoices::editGroup(int place, const QString& preferenceId) {
    // A form still running keeps its page busy until it ends; a new one waits for it.
    if (m_form && m_form->running()) return;
    // Removes the form of an earlier edit along with its connections to this page; on the first
    // edit the pointer is null and delete does nothing.
    delete m_form;
    // The form is this page's child: its reload never outlives the page.
    ChoiceGroupForm::Reload reload = [this] { return fetchData(); };
    m_form = new ChoiceGroupForm(m_helper, place, preferenceId, std::move(reload),
                                 ChoiceGroupForm::invalidOptionText(), this);
    // Connected before the form is shown, so its first run is not missed. The busy mark is set
    // before redraw(), which reads it to choose between the busy view and the rows.
    connect(m_form, &ChoiceGroupForm::runningChanged, this, [this](bool running) {
        m_state.setBusy(running);
        redraw();
    });
    showForm(m_form);
}

} // namespace kv
