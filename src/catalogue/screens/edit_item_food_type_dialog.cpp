/*
 * Lays out a panel with a title, a close button and three tiles drawn from one table, then opens
 * it from the caller's widget. A row's position in that table is the index passed in and handed
 * back, so the table, the loop bound and the caller's numbering have to agree. A tile's press
 * reports its index first and then closes the panel through the same closure the close button
 * uses, which does nothing once the panel is gone.
 */
#include "catalogue/screens/edit_item_food_type_dialog.h"

#include "foundation/custom_colors.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {
namespace {

struct EditItemFoodTypeRow {
    const char* label;
    const char* icon;
};
// Order is the contract: row 1 is Non-Veg, so a press on it reports 1, and reordering the rows
// would change what callers receive.
constexpr EditItemFoodTypeRow kEditItemFoodTypes[] = {
    {"Veg", "veg.svg"}, {"Non-Veg", "nonveg.svg"}, {"Egg", "egg.svg"}};

} // namespace

QString EditItemFoodTypeDialog::iconPath(const QString& icon) {
    return QStringLiteral(":/assets/edit_item_") + icon;
}

void EditItemFoodTypeDialog::show(QWidget* context, int currentIndex,
                                  std::function<void(int)> onPick) {
    const CustomColors colors;
    auto* panel = new AlertDialogPanel;
    panel->setObjectName(QStringLiteral("foodTypeDialog"));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(12);

    auto* head = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Select Veg/Non-Veg/Others"));
    title->setObjectName(QStringLiteral("foodTypeTitle"));
    title->setFont(KitFonts::poppins(18, 600));
    head->addWidget(title, 1);
    auto* close = new QPushButton;
    close->setObjectName(QStringLiteral("foodTypeClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setIcon(QIcon(iconPath(QStringLiteral("close.svg"))));
    close->setIconSize({22, 22});
    close->setFixedSize(32, 32);
    head->addWidget(close);
    column->addLayout(head);

    // A QPointer turns null when the panel is destroyed, so a late call of closePanel skips the
    // route instead of using a dead pointer.
    QPointer<AlertDialogPanel> guard(panel);
    const auto closePanel = [guard] {
        if (guard) Navigator::closeOwnRoute(guard);
    };
    // The 3 matches the table's rows; a currentIndex outside 0 to 2 marks no tile.
    for (int index = 0; index < 3; ++index) {
        const bool current = index == currentIndex;
        auto* tile = new QPushButton;
        tile->setObjectName(QStringLiteral("foodTypeTile%1").arg(index));
        tile->setAccessibleName(QString::fromUtf8(kEditItemFoodTypes[index].label));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumSize(320, 56);
        tile->setStyleSheet(
            QStringLiteral("QPushButton { background: white; border: %1px solid %2;"
                           " border-radius: 8px; }")
                .arg(current ? 2 : 1)
                .arg(current ? colors.primaryColor.name() : colors.cardBorderColor.name()));
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(16, 8, 16, 8);
        row->setSpacing(12);
        row->addWidget(
            new SvgPicture(iconPath(QString::fromUtf8(kEditItemFoodTypes[index].icon)), {22, 22}));
        auto* label = new QLabel(QString::fromUtf8(kEditItemFoodTypes[index].label));
        label->setFont(KitFonts::poppins(16, 500));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label, 1);
        if (current) row->addWidget(new SvgPicture(iconPath(QStringLiteral("tick.svg")), {22, 22}));
        // Runs after the icon, label and tick are in the tile, since findChildren sees just the
        // existing ones; presses on them then reach the button.
        for (auto* child : tile->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // An empty onPick is allowed and leaves the tile as a plain close.
        QObject::connect(tile, &QPushButton::clicked, panel, [onPick, index, closePanel] {
            if (onPick) onPick(index);
            closePanel();
        });
        column->addWidget(tile);
    }
    QObject::connect(close, &QPushButton::clicked, panel, closePanel);
    panel->setContentLayout(column);
    AlertDialogPanel::open(context, panel, true);
}

} // namespace kv
