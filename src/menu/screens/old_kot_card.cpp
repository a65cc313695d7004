/*
 * Shows one entry of the hub's KOT list as a heading over a column of line tiles. Each change
 * signal of the hub leads to refresh, which looks the entry up again by position and compares its
 * signature with the one last shown. Tiles are rebuilt only when the two differ, so unrelated hub
 * changes leave them alone.
 */
#include "menu/screens/old_kot_card.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_fonts.h"
#include "menu/menu_screen_provider.h"
#include "menu/screens/kot_item_widget.h"
#include "menu/screens/menu_text.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kv {
namespace {

// Joins the KOT number and each line's JSON with newlines. A change that shows in neither does not
// rebuild the tiles.
std::string signatureOf(const OldKot& kot) {
    std::string out = kot.kotNo.toStdString();
    for (const CartLine& line : kot.kotItems) {
        out += '\n';
        out += line.jsonText();
    }
    return out;
}

} // namespace

OldKotCard::OldKotCard(int position, QWidget* parent)
    : OldKotCard(AppRegistry::get<MenuScreenProvider>(), position, parent) {}

OldKotCard::OldKotCard(MenuScreenProvider& hub, int position, QWidget* parent)
    : QWidget(parent), m_hub(hub), m_position(position), m_heading(new MenuLabel) {
    setObjectName(QStringLiteral("oldKotCard"));
    const CustomColors colors;
    m_heading->setObjectName(QStringLiteral("oldKotHeading"));
    m_heading->setFont(KitFonts::poppins(12, 600));
    QPalette palette = m_heading->palette();
    palette.setColor(QPalette::WindowText, colors.mutedGreyColor);
    m_heading->setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->setSpacing(0);
    auto* heading = new QVBoxLayout;
    heading->setContentsMargins(10, 0, 10, 2);
    heading->addWidget(m_heading);
    layout->addLayout(heading);
    m_list = new QVBoxLayout;
    m_list->setSpacing(0);
    layout->addLayout(m_list);
    connect(&m_hub, &MenuScreenProvider::changed, this, &OldKotCard::refresh);
    // Fills the card at once instead of waiting for a signal; m_list must exist by now, as refresh
    // adds tiles to it.
    refresh();
}

QString OldKotCard::headingText() const {
    return m_heading->text();
}

void OldKotCard::refresh() {
    const QList<OldKot>& kots = m_hub.oldKotList();
    if (m_position < 0 || m_position >= kots.size()) {
        // The screens drop the card soon; meanwhile it shows nothing stale.
        m_heading->clear();
        qDeleteAll(m_lines);
        m_lines.clear();
        // Forgetting the signature lets the same KOT be built again if it returns to this
        // position.
        m_shownSignature.clear();
        return;
    }
    const OldKot& kot = kots.at(m_position);
    const std::string signature = signatureOf(kot);
    if (signature == m_shownSignature) return;
    m_shownSignature = signature;
    m_heading->setText(QStringLiteral("KOT - #") + kot.kotNo);
    // Deleting a tile also takes it out of the layout. Pointers obtained earlier from
    // lineWidgets() dangle from here on.
    qDeleteAll(m_lines);
    m_lines.clear();
    for (const CartLine& line : kot.kotItems) {
        auto* tile = new KotItemWidget(line);
        m_list->addWidget(tile);
        m_lines << tile;
    }
}

} // namespace kv
