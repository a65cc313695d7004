#include "catalogue/screens/manage_menu.h"

#include "catalogue/general_helper.h"
#include "catalogue/screens/add_category.h"
#include "catalogue/screens/add_item.h"
#include "catalogue/screens/custom_upload_image_widget.h"
#include "catalogue/screens/side_pane_forms.h"
#include "foundation/app_localizations.h"
#include "foundation/app_registry.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/shared_pages.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kv {

namespace {

QFrame* manageMenuPane(QWidget* form) {
    auto* pane = new QFrame;
    pane->setObjectName(QStringLiteral("manageMenuPane"));
    pane->setStyleSheet(QStringLiteral(
        "#manageMenuPane { background: white; border: 1px solid #E3E6EA; border-radius: 8px; }"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->addWidget(form);
    return pane;
}

} // namespace

ManageMenu::ManageMenu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ManageMenu"));
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0xF4, 0xF6, 0xF8));
    setPalette(shade);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QPointer<ManageMenu> self(this);
    layout->addWidget(catalogueAppBar(QStringLiteral("manageMenuBar"),
                                      AppLocalizations::of(this)->text(u"Manage Menu"), [self] {
                                          if (!self) return;
                                          SharedPages::replaceCurrentPage(
                                              Navigator::of(self), SharedPages::Page::OwnerHome,
                                              false);
                                      }));

    auto* body = new QWidget;
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(16, 16, 16, 16);
    columns->setSpacing(16);
    columns->addWidget(manageMenuPane(new AddItem), 3, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->setSpacing(16);
    side->addWidget(manageMenuPane(new AddCategory));
    side->addWidget(manageMenuPane(new sidepane::AddVariant));
    side->addWidget(manageMenuPane(new sidepane::AddChoices));
    side->addWidget(manageMenuPane(new sidepane::AddExtras));
    side->addStretch(1);
    columns->addLayout(side, 2);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("manageMenuScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);

    // The add-item form's category picker lists what this fetch brings.
    [[maybe_unused]] auto categories = AppRegistry::get<GeneralHelper>().getCategoryData();
}

} // namespace kv
