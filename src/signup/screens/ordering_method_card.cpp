/*
 * Shows one entry of DashboardProvider's list of ordering methods and sends the switch's taps back
 * to it. The card keeps only the entry's position: refresh looks up the name, picture and state
 * again on each change the provider announces. A tap goes through toggle to the coroutine
 * runToggle, which holds a busy dialog open until the provider answers and shows a toast on
 * failure.
 */
#include "signup/screens/ordering_method_card.h"

#include "foundation/app_registry.h"
#include "foundation/custom_colors.h"
#include "foundation/record_text.h"
#include "foundation/screens/busy_spinner.h"
#include "foundation/screens/custom_progress_bar.h"
#include "foundation/screens/custom_switch.h"
#include "foundation/screens/custom_toast.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/svg_picture.h"
#include "signup/dashboard_provider.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>

namespace kv {
namespace {

// The list is read afresh on each call, so an index it no longer holds gives an empty name instead
// of a read past the end.
QString methodName(int index) {
    const auto& methods = AppRegistry::get<DashboardProvider>().orderingMethods();
    if (index < 0 || index >= int(methods.size())) return QString();
    return recordValueText(methods[std::size_t(index)], "delivery_method_name");
}

QString methodId(int index) {
    const auto& methods = AppRegistry::get<DashboardProvider>().orderingMethods();
    if (index < 0 || index >= int(methods.size())) return QString();
    return recordValueText(methods[std::size_t(index)], "id");
}

// The arguments are taken by value because the coroutine outlives the call that starts it. The
// window is noted before the wait, so a failure can still be reported there if the card is gone by
// then.
QCoro::Task<void> runToggle(QPointer<QWidget> card, bool on, QString id) {
    QPointer<QWidget> window(card ? card->window() : nullptr);
    // The busy dialog is closed by its own handle, whatever opened above it meanwhile.
    QPointer<CustomProgressDialog> busy(CustomProgressBar::showCustomProgressBar(card, QString()));
    if (busy) {
        // Only the spinner, in the middle of the dialog.
        busy->setBarrierDismissible(false);
        if (auto* text = busy->findChild<QLabel*>(QStringLiteral("customProgressBarText")))
            text->hide();
        if (auto* spinner = busy->findChild<BusySpinner*>())
            busy->panel()->layout()->setAlignment(spinner, Qt::AlignCenter);
    }
    DashboardProvider& dashboard = AppRegistry::get<DashboardProvider>();
    // Card, dialog and window may be destroyed during this wait, so the code after it tests its
    // guarded pointers again.
    const Status outcome = co_await dashboard.toggleOrderingMethod(on, id);
    if (busy) busy->close();
    if (!outcome && window)
        CustomToast().showFailedCustomToast(
            window, QStringLiteral("Could not change the service. Try again."));
}

} // namespace

QString OrderingMethodCard::pictureFor(const QString& deliveryMethodName) {
    const QString name = deliveryMethodName.toLower();
    static const std::pair<const char*, const char*> pictures[] = {
        {"take away", ":/assets/signup_takeaway.svg"},
        {"dine in", ":/assets/signup_dinein.svg"},
        {"home delivery", ":/assets/signup_Deliverys.svg"},
        {"cash on delivery", ":/assets/signup_cod.svg"},
        {"curbside", ":/assets/signup_curbside.svg"},
        {"charge to room", ":/assets/signup_chargetoroom.svg"},
    };
    // The table's order decides: "Home Delivery, Cash on Delivery" contains two of the parts and
    // gets the home delivery picture. A name with none of them, even an empty one, gets the
    // curbside picture.
    for (const auto& [part, picture] : pictures)
        if (name.contains(QLatin1String(part))) return QString::fromLatin1(picture);
    return QStringLiteral(":/assets/signup_curbside.svg");
}

OrderingMethodCard::OrderingMethodCard(int index, QWidget* parent)
    : QWidget(parent), m_index(index) {
    setObjectName(QStringLiteral("orderingMethodCard%1").arg(index));
    setMinimumHeight(60);
    auto* row = new QHBoxLayout(this);
    // Room for the picture, painted at the leading side.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // These margins do not mirror by themselves, so they are swapped by hand. The picture starts
    // 16 in and is 28 wide, which leaves a gap of 14 before the name at 58.
    row->setContentsMargins(rightToLeft ? 12 : 58, 10, rightToLeft ? 58 : 12, 10);
    row->setSpacing(12);
    m_name = new QLabel;
    m_name->setObjectName(QStringLiteral("orderingMethodName"));
    m_name->setFont(KitFonts::poppins(15, 500));
    m_name->setStyleSheet(QStringLiteral("color: black;"));
    // Without AlignAbsolute Qt would mirror the side once more in a right-to-left layout.
    m_name->setAlignment((rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute |
                         Qt::AlignVCenter);
    row->addWidget(m_name, 1);
    m_switch = new CustomSwitch(
        false, [this](bool on) { toggle(on); }, 0.9);
    m_switch->setObjectName(QStringLiteral("orderingMethodSwitch"));
    row->addWidget(m_switch);
    connect(&AppRegistry::get<DashboardProvider>(), &DashboardProvider::changed, this,
            [this] { refresh(); });
    refresh();
}

void OrderingMethodCard::refresh() {
    const QString name = methodName(m_index);
    m_name->setText(name);
    m_switch->setAccessibleName(name);
    m_picture = pictureFor(name);
    // The state is looked up by name, while toggle sends the method's id.
    m_switch->setValue(AppRegistry::get<DashboardProvider>().isMethodActive(name));
    m_switch->setAccessibleName(name);
    update();
}

void OrderingMethodCard::toggle(bool on) {
    // Dropping the task does not stop the coroutine, which runs on to its end by itself.
    [[maybe_unused]] auto task = runToggle(QPointer<QWidget>(this), on, methodId(m_index));
}

void OrderingMethodCard::paintEvent(QPaintEvent*) {
    const CustomColors colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colors.paleBorderColor, 1));
    painter.setBrush(Qt::white);
    // The half-pixel inset puts the one-pixel outline on whole pixels and inside the card.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const int x = layoutDirection() == Qt::RightToLeft ? width() - 16 - 28 : 16;
    SvgPicture::paint(painter, m_picture, QRectF(x, (height() - 28) / 2.0, 28, 28));
}

} // namespace kv
