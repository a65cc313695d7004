/*
 * Shows a progress indicator while the tax registration is read, then a picture with two buttons
 * that lead to the registration page and the tax list. The read only decides when the buttons
 * appear; whether a registration exists is checked later, when the tax list is opened. Each change
 * of state goes through draw(), which throws away the old content and builds the new one inside a
 * body widget. The shared view leaves that body unplaced, and the page classes put it into their
 * own frame after the base constructor has run.
 */
#include "tax/screens/tax_home_page.h"

#include "foundation/app_localizations.h"
#include "foundation/screens/common_loader.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"
#include "tax/bulk_edit_provider.h"
#include "tax/screens/tax.h"
#include "tax/screens/tax_frame.h"
#include "tax/screens/tax_home_page_m.h"
#include "tax/screens/tax_m.h"
#include "tax/screens/tax_registration.h"
#include "tax/screens/tax_registration_m.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;

// The loader is drawn before the read starts, because a QCoro task runs at once up to its first
// suspension. Dropping the returned task does not stop it.
TaxHomeView::TaxHomeView(bool phone, QWidget* parent)
    : QWidget(parent), m_phone(phone), m_body(new QWidget), m_host(new QVBoxLayout(m_body)) {
    FrameWidgets::paintBackground(m_body, Qt::white);
    m_host->setContentsMargins(0, 0, 0, 0);
    draw();
    [[maybe_unused]] auto task = fetchData();
}

QCoro::Task<> TaxHomeView::fetchData() {
    // The page can be destroyed while the read is pending, so after the await members are reached
    // through this guarded pointer.
    QPointer<TaxHomeView> self(this);
    BulkEditProvider& registered = BulkEditProvider::registered();
    // A failed read leaves the stored list as it was; the page works with that.
    [[maybe_unused]] const auto answer = co_await registered.GetTaxRegistrationNo();
    if (!self) co_return;
    self->m_loading = false;
    self->draw();
}

void TaxHomeView::draw() {
    if (m_content) {
        // The old content is only deleted once control is back in the event loop, so it is hidden
        // now to keep it from showing beside its replacement.
        m_content->hide();
        m_content->deleteLater();
    }
    // These buttons belong to the content being discarded, so fitButtons() must no longer resize
    // them.
    m_buttons.clear();
    if (m_loading) {
        m_content = CommonLoader::commonLoader();
        m_content->setObjectName(u"taxHomeLoader"_s);
        m_host->addWidget(m_content);
        return;
    }
    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(m_phone ? 16 : 24, 24, m_phone ? 16 : 24, 24);
    column->setSpacing(18);
    // Stretch 1 here against 2 below the buttons puts a third of the spare height above the group
    // and two thirds under it.
    column->addStretch(1);
    auto* picture =
        new SvgPicture(u":/assets/tax_home.svg"_s, m_phone ? QSize(240, 200) : QSize(300, 250));
    picture->setObjectName(u"taxHomePicture"_s);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    QPushButton* registration =
        tax::primaryButton(u"addTaxNameButton"_s, texts->text(u"Add Tax Name & Number"));
    QPushButton* taxes = tax::primaryButton(u"addMultipleTaxButton"_s,
                                            texts->text(u"Add Multiple Tax to be applied on Item"));
    connect(registration, &QPushButton::clicked, this, [this] { openRegistration(); });
    connect(taxes, &QPushButton::clicked, this, [this] { openTaxList(); });
    for (QPushButton* button : {registration, taxes}) {
        // An empty alignment lets the button fill the row, while AlignHCenter keeps the desktop
        // button at the width fitButtons() gives it.
        column->addWidget(button, 0, m_phone ? Qt::Alignment() : Qt::AlignHCenter);
        m_buttons << button;
    }
    column->addStretch(2);
    m_content = content;
    m_host->addWidget(content);
    // New buttons need their width now, since replacing the content does not by itself resize the
    // page.
    fitButtons();
}

void TaxHomeView::fitButtons() {
    // Half the window's width on the desktop; the phone's buttons take the row.
    if (m_phone) return;
    // A window 1280 wide gives buttons of 640. Until the page sits in a window, window() is the
    // page itself, and a later resize corrects the width.
    const int half = window() ? window()->width() / 2 : width() / 2;
    for (const QPointer<QPushButton>& button : std::as_const(m_buttons))
        if (button) button->setFixedWidth(half);
}

void TaxHomeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitButtons();
}

void TaxHomeView::openRegistration() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    // The phone keeps this home underneath the new page; the desktop gives its place up to it.
    if (m_phone)
        navigator->push(new TaxRegistrationM);
    else
        navigator->pushReplacement(new TaxRegistration);
}

void TaxHomeView::openTaxList() {
    // The registration as it stands at the tap: the read may have changed it since drawing.
    if (!BulkEditProvider::registered().hasRegistration()) {
        CustomToast().showCustomToast(this, u"Register Tax Name & Number"_s);
        return;
    }
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    if (m_phone)
        navigator->push(new TaxM);
    else
        navigator->pushReplacement(new Tax);
}

TaxHomePage::TaxHomePage(QWidget* parent) : TaxHomeView(false, parent) {
    setObjectName(u"TaxHomePage"_s);
    tax::buildDesktopFrame(this, body());
}

} // namespace kv
