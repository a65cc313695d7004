#include "catalogue/screens/add_more_info_page.h"

#include "catalogue/screens/side_pane_frame.h"

#include "foundation/app_pref.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

AddMoreInfoPage::AddMoreInfoPage(const QString& itemName, QWidget* parent)
    : QWidget(parent), m_itemName(itemName) {
    const CustomColors colors;
    setObjectName(QStringLiteral("AddMoreInfoPage"));
    QVBoxLayout* layout = sidepane::paneLayout(this, QStringLiteral("Additional Information"),
                                               QStringLiteral("addMoreInfoTitle"));
    auto* name = new QLabel(itemName);
    name->setObjectName(QStringLiteral("addMoreInfoItemName"));
    name->setFont(KitFonts::poppins(16, 500));
    name->setStyleSheet(QStringLiteral("color: %1;").arg(colors.primaryColor.name()));
    layout->addWidget(name);

    auto* options = new QHBoxLayout;
    options->setSpacing(12);
    const QList<QPair<QString, QString>> buttons{
        {QStringLiteral("Add Variant"), QStringLiteral("addMoreInfoVariant")},
        {QStringLiteral("Add Choices"), QStringLiteral("addMoreInfoChoices")},
        {QStringLiteral("Add Extras"), QStringLiteral("addMoreInfoExtras")}};
    for (const auto& [label, objectName] : buttons) {
        // The option pages for the new item are not built yet: the buttons show the way only.
        QPushButton* button = AlertDialogPanel::actionButton(label, Qt::white, colors.primaryColor,
                                                             8, 15, 500, colors.primaryColor);
        button->setObjectName(objectName);
        options->addWidget(button);
    }
    options->addStretch(1);
    layout->addLayout(options);
    layout->addStretch(1);

    const bool owner = AppPref::getIsAdminLogin().value_or(false);
    QPushButton* bottom = AlertDialogPanel::actionButton(
        owner ? QStringLiteral("Save & Continue") : QStringLiteral("Next"), colors.primaryColor,
        Qt::white, 8, 16, 500);
    bottom->setObjectName(QStringLiteral("addMoreInfoBottom"));
    bottom->setMinimumHeight(48);
    layout->addWidget(bottom);
    // "Next" belongs to the set-up flow, whose ordering-method page is not reachable from here
    // yet; it stays put.
    if (owner)
        connect(bottom, &QPushButton::clicked, this, [this] { Navigator::closeOwnRoute(this); });
}

} // namespace kv
