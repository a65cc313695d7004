/*
 * Lays out the phone tax list as an app bar, a host area for the list and a foot with the add
 * button, and turns tax records into cards. The constructor prepares the host and hands it to the
 * base class before asking it to build. Each card's buttons carry their own copy of the record or
 * its id, so they open the editor, the delete sheet or the apply page without looking the tax up
 * again. Going back replaces this page with a new tax home.
 */
#include "tax/screens/tax_m.h"

#include "catalogue/screens/delete_bottom_sheet.h"
#include "catalogue/screens/owner_bars.h"
#include "foundation/app_localizations.h"
#include "foundation/custom_colors.h"
#include "foundation/record_text.h"
#include "foundation/screens/frame_widgets.h"
#include "foundation/screens/navigator.h"
#include "tax/screens/apply_tax_m.h"
#include "tax/screens/tax_frame.h"
#include "tax/screens/tax_home_page_m.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {

using namespace Qt::StringLiterals;

TaxM::TaxM(QWidget* parent) : TaxListBody(TaxLayout::Phone, parent) {
    setObjectName(u"TaxM"_s);
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QToolButton* back = tax::iconButton(u"taxMBack"_s, u":/assets/taxlist_back.svg"_s, 22);
    back->setAccessibleName(texts->text(u"Back"));
    // Right-to-left layouts get the arrow mirrored horizontally, so that it still points towards
    // the start of the line.
    if (layoutDirection() == Qt::RightToLeft)
        back->setIcon(
            QIcon(QPixmap(u":/assets/taxlist_back.svg"_s).transformed(QTransform().scale(-1, 1))));
    connect(back, &QToolButton::clicked, this, [this] {
        // The phone tax home comes back in this page's place.
        if (Navigator* navigator = Navigator::of(this))
            navigator->replace(Navigator::routeOf(this), new TaxHomePageM);
    });
    // Going back is the arrow, so the home shows the taxes as they are now.
    Navigator::setBackHandler(this, [back] { back->click(); });
    page->addWidget(OwnerBars::phoneAppBar(u"taxMAppBar"_s, back, u"taxMAdmin"_s));
    // This empty layout takes all the height between the bar and the foot, which keeps the add
    // button at the bottom however short the list is.
    auto* host = new QVBoxLayout;
    host->setContentsMargins(0, 0, 0, 0);
    page->addLayout(host, 1);
    auto* foot = new QWidget;
    foot->setObjectName(u"taxMFoot"_s);
    auto* footRow = new QHBoxLayout(foot);
    footRow->setContentsMargins(16, 8, 16, 12);
    QPushButton* add = filledButton(u"addTaxesButton"_s, texts->text(u"Add Taxes"));
    add->setMinimumHeight(46);
    // A new tax has no record yet, so the editor is given an empty object.
    connect(add, &QPushButton::clicked, this,
            [this] { showBottomSheet(true, nlohmann::ordered_json::object()); });
    footRow->addWidget(add, 1);
    page->addWidget(foot);
    // The host has to be set before build(). Calling build() here, and not in the base
    // constructor, also means that virtual calls already reach this class's listView().
    setHost(host);
    build();
}

QWidget* TaxM::listView(const nlohmann::ordered_json& taxes) {
    const AppLocalizations* texts = AppLocalizations::of(this);
    const CustomColors colors;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 14, 16, 20);
    column->setSpacing(12);
    // In nlohmann JSON a null value counts as empty just like an array without elements, so both
    // end in the empty card.
    if (taxes.empty()) {
        column->addWidget(emptyCard());
        column->addStretch(1);
        return FrameWidgets::verticalScroll(u"taxListScroll"_s, body);
    }
    column->addWidget(
        FrameWidgets::text(u"taxMHeading"_s, texts->text(u"Apply Tax on Items"), 18, 700));
    // Object names count from 1, so the first record gets the card, labels and buttons numbered 1.
    int row = 0;
    for (const auto& tax : taxes) {
        ++row;
        auto* card = new QFrame;
        card->setObjectName(numbered("taxCard", row));
        // The selector names this one card, so the border is not inherited by the labels and
        // buttons inside it.
        card->setStyleSheet(u"QFrame#%1 { border: 1px solid %2; border-radius: 10px; "
                            u"background: white; }"_s.arg(
                                card->objectName(), colors.fieldBorderColor.darker(115).name()));
        auto* lines = new QVBoxLayout(card);
        lines->setContentsMargins(14, 10, 14, 12);
        lines->setSpacing(6);
        auto* first = new QHBoxLayout;
        first->addWidget(FrameWidgets::text(
            numbered("taxName", row),
            texts->text(u"Tax Name") + u": "_s + recordValueText(tax, "tax_name"), 15, 600));
        first->addStretch(1);
        QToolButton* edit =
            rowAction("taxEdit", row, u":/assets/catalogue_edit.svg"_s, u"Edit", tax);
        // The record is captured by value: the loop's reference points into the caller's list,
        // which may have changed or gone by the time of the click.
        connect(edit, &QToolButton::clicked, this, [this, tax] { showBottomSheet(false, tax); });
        QToolButton* remove =
            rowAction("taxDelete", row, u":/assets/catalogue_delete.svg"_s, u"Delete", tax);
        const std::int64_t id = taxIdOf(tax);
        // The confirmation sheet is closed before the delete starts, so it does not stay over the
        // list while the delete is under way. Only the id is needed, so the record is not copied.
        connect(remove, &QToolButton::clicked, this, [this, id] {
            DeleteBottomSheet::showDeleteCategoryBottomSheet(
                this, AppLocalizations::of(this)->text(u"Tax"),
                [this, id](DeleteAlertDialogBox::Close close) {
                    close();
                    deleteTax(id);
                });
        });
        first->addWidget(edit);
        first->addWidget(remove);
        lines->addLayout(first);
        // A percentage whose text is 5 is shown as "Tax: 5%" when the language is English.
        lines->addWidget(FrameWidgets::text(numbered("taxPercentage", row),
                                            texts->text(u"Tax") + u": "_s +
                                                recordValueText(tax, "tax_percentage") + u'%',
                                            14, 400));
        lines->addWidget(FrameWidgets::text(
            numbered("taxType", row),
            texts->text(isExclusiveTax(tax) ? u"Exclusive on Items" : u"Inclusive on Items"), 14,
            400, colors.mutedGreyColor));
        QPushButton* apply =
            filledButton(numbered("taxApply", row), texts->text(u"Apply Tax on Items"));
        // A record without "tax_type" passes a null value on to the apply page. value() requires
        // the record to be a JSON object and throws for other types.
        connect(apply, &QPushButton::clicked, this, [this, tax] {
            if (Navigator* navigator = Navigator::of(this))
                navigator->push(new ApplyTaxM(taxIdOf(tax),
                                              tax.value("tax_type", nlohmann::ordered_json()),
                                              recordValueText(tax, "tax_name")));
        });
        lines->addWidget(apply);
        column->addWidget(card);
    }
    // The trailing stretch takes the spare height, so a few cards stay at the top and do not
    // spread out.
    column->addStretch(1);
    return FrameWidgets::verticalScroll(u"taxListScroll"_s, body);
}

// Called with true and an empty object for a new tax, or with false and the stored record for an
// edit.
Route* TaxM::showBottomSheet(bool isAdd, const nlohmann::ordered_json& tax) {
    return openEditor(isAdd, tax);
}

void TaxM::showAlreadyExistBottomSheet() {
    openAlreadyExist();
}

} // namespace kv
