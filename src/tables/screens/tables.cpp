#include "tables/screens/tables.h"

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/number_text.h"
#include "menu/menu_screen_provider.h"
#include "tables/tables_provider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace kv {
namespace {

using Json = nlohmann::ordered_json;

const QColor availableColor = QColor::fromRgba(0xFF4CA67B);
const QColor cookingColor = QColor::fromRgba(0xFFF16B33);
const QColor otherStateColor = QColor::fromRgba(0xFFE39C10);

QColor stateColor(const QString& status) {
    if (status == QStringLiteral("Available")) return availableColor;
    if (status == QStringLiteral("Cooking")) return cookingColor;
    return otherStateColor;
}

QString backgroundOf(const QString& status) {
    if (status == QStringLiteral("Available")) return QStringLiteral("#FFFFFF");
    if (status == QStringLiteral("Cooking")) return QStringLiteral("#FDF1ED");
    return QStringLiteral("#FFF5E0");
}

double kotTotal(const Json& kotList) {
    double total = 0;
    if (!kotList.is_array()) return total;
    for (const auto& kot : kotList) {
        if (!kot.is_object()) continue;
        const Json amount = kot.value("orderTotalAmount", Json());
        if (amount.is_number()) {
            total += amount.get<double>();
        } else if (amount.is_string()) {
            bool ok = false;
            const double value = QString::fromStdString(amount.get<std::string>()).toDouble(&ok);
            if (ok) total += value;
        }
    }
    return total;
}

// One table's tile; a click anywhere on it picks the table.
class TableCard : public QFrame {
public:
    TableCard(const OfflineTableListModel& table, std::function<void()> onTap, QWidget* parent)
        : QFrame(parent), m_onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("tableCard_") + table.tableNumber);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(170, 130);
        setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid #DDDDDD;"
                                     " border-radius: 10px; }")
                          .arg(objectName(), backgroundOf(table.tableStatus)));
        auto* layout = new QVBoxLayout(this);
        layout->setSpacing(2);
        auto* number = new QLabel(table.tableNumber, this);
        number->setObjectName(QStringLiteral("tableNumber"));
        number->setAlignment(Qt::AlignCenter);
        number->setStyleSheet(QStringLiteral("font-size: 24pt; font-weight: bold;"));
        auto* state = new QLabel(table.tableStatus, this);
        state->setObjectName(QStringLiteral("tableState"));
        state->setAlignment(Qt::AlignCenter);
        state->setStyleSheet(QStringLiteral("font-size: 14pt; color: %1;")
                                 .arg(stateColor(table.tableStatus).name()));
        layout->addStretch();
        layout->addWidget(number);
        layout->addWidget(state);
        if (table.tableStatus == QStringLiteral("Cooking")) {
            auto* total = new QLabel(QStringLiteral("Total: ") +
                                         AppPref::getShopCurrency().value_or(QString()) +
                                         QLatin1Char(' ') + twoDecimalsQ(kotTotal(table.kotList)),
                                     this);
            total->setObjectName(QStringLiteral("tableTotal"));
            total->setAlignment(Qt::AlignCenter);
            layout->addWidget(total);
        }
        layout->addStretch();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

Tables::Tables(QWidget* parent)
    : QWidget(parent), m_hub(&AppRegistry::get<MenuScreenProvider>()),
      m_tables(&AppRegistry::get<TablesProvider>()) {
    setObjectName(QStringLiteral("Tables"));
    const AppLocalizations* texts = AppLocalizations::of(this);
    auto* layout = new QVBoxLayout(this);

    auto* title = new QLabel(texts->text(u"Table Layout"), this);
    title->setObjectName(QStringLiteral("tablesTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));

    auto* controls = new QHBoxLayout;
    controls->addWidget(title);
    controls->addStretch();
    auto* menu = new QPushButton(texts->text(u"Menu"), this);
    menu->setObjectName(QStringLiteral("tablesMenuButton"));
    menu->setCursor(Qt::PointingHandCursor);
    menu->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1;"
                                       " border-radius: 6px; padding: 6px 18px; }")
                            .arg(CustomColors().primaryColor.name()));
    connect(menu, &QPushButton::clicked, this, [this] { m_hub->updateSelectedOption(1); });
    controls->addWidget(menu);
    for (const auto& [label, colour] :
         {std::pair{u"Available", availableColor}, std::pair{u"Reserved", QColor(0xEE, 0xAD, 0x2F)},
          std::pair{u"Cooking", QColor(0xFF, 0x57, 0x22)}}) {
        auto* legend = new QLabel(QStringLiteral("<span style='color:%1'>&#9679;</span> %2")
                                      .arg(colour.name(), texts->text(label).toHtmlEscaped()),
                                  this);
        controls->addWidget(legend);
    }
    layout->addLayout(controls);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_cardArea = new QWidget(scroll);
    m_grid = new QGridLayout(m_cardArea);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_grid->setSpacing(16);
    scroll->setWidget(m_cardArea);
    layout->addWidget(scroll, 1);

    connect(m_tables, &TablesProvider::changed, this, &Tables::rebuildCards);
    rebuildCards();
}

void Tables::rebuildCards() {
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    // Table numbers in ascending text order, so 01 to 09 come before 10.
    QStringList keys;
    for (const BoxKey& key : m_tables->tableBox().keys())
        keys.append(key.toString());
    std::sort(keys.begin(), keys.end());
    if (keys.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No Table Found!"), m_cardArea);
        none->setObjectName(QStringLiteral("noTableFound"));
        none->setAlignment(Qt::AlignCenter);
        m_grid->addWidget(none, 0, 0);
        return;
    }
    constexpr int columns = 5;
    int position = 0;
    for (const QString& key : keys) {
        const auto table = m_tables->tableBox().get(BoxKey(key));
        if (!table) continue;
        const QString number = table->tableNumber.isEmpty() ? key : table->tableNumber;
        auto* card = new TableCard(
            *table, [this, number] { pickTable(number); }, m_cardArea);
        m_grid->addWidget(card, position / columns, position % columns);
        ++position;
    }
}

void Tables::pickTable(const QString& tableNumber) {
    const std::optional<QString> status = m_tables->getTableStatus(tableNumber);
    if (!status) return;
    if (*status == QStringLiteral("Available")) {
        AppPref::setSelectedOrderId(QString());
        AppPref::setSelectedOrderObj(QString());
    } else if (*status != QStringLiteral("Cooking")) {
        return;
    }
    m_hub->updateSelectedOption(1);
    m_hub->updateSelectedOrderMethod(QStringLiteral("Dine In"));
    m_hub->updateSelectedTableNumber(tableNumber);
}

} // namespace kv
