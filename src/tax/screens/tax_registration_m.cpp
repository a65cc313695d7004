/*
 * Lays out the phone page from top to bottom: an app bar with the back arrow, the body built by
 * the base view, and a grey button that stays disabled. The arrow and the navigator's back request
 * both end in the arrow's click, which replaces this page with a new tax home. The form is opened
 * through the base's openForm.
 */
#include "tax/screens/tax_registration_m.h"

#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/navigator.h"
#include "foundation/tax_records.h"
#include "tax/screens/tax_frame.h"
#include "tax/screens/tax_home_page_m.h"

#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

TaxRegistrationM::TaxRegistrationM(QWidget* parent) : TaxRegistrationView(true, parent) {
    setObjectName(u"TaxRegistrationM"_s);
    FrameWidgets::paintBackground(this, Qt::white);
    const CustomColors colors;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QToolButton* back =
        tax::iconButton(u"taxRegistrationBack"_s, u":/assets/add_more_info_arrow_back.svg"_s, 24);
    back->setAccessibleName(AppLocalizations::of(this)->text(u"Back"));
    // The navigator is looked up at the click, not while the page is being built; without one the
    // click does nothing.
    connect(back, &QToolButton::clicked, this, [this] {
        // A new home reads the registration again.
        if (Navigator* navigator = Navigator::of(this))
            navigator->pushReplacement(new TaxHomePageM);
    });
    // Going back is the arrow, for the same reason.
    Navigator::setBackHandler(this, [back] { back->click(); });
    page->addWidget(tax::phoneAppBar(back));
    page->addWidget(body(), 1);
    QPushButton* bottom =
        AlertDialogPanel::actionButton(AppLocalizations::of(this)->text(u"Add Tax Name & Number"),
                                       QColor(0xBDBDBD), Qt::white, 0, 16, 500);
    bottom->setObjectName(u"taxRegistrationBottomButton"_s);
    bottom->setFixedHeight(54);
    bottom->setEnabled(false);
    page->addWidget(bottom);
}

// The last argument is true just for an add on an empty list: edit false with one tax, or edit
// true with none, both give false.
Route* TaxRegistrationM::showBottomSheet(bool edit, const Json& list) {
    return openForm(edit, TaxRegistrationEntry::first(list), !edit && list.empty());
}

} // namespace kv
