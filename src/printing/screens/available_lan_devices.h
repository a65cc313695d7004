// The network printer tab: finds the printers of the stored address's subnet, saves one as a
// printer of the shop, removes it again and sends a test print.
#pragma once

#include "printing/sample_test_order.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace kv {

class LanDiscovery;
class PrinterProvider;

class AvailableLanDevices : public QWidget {
    Q_OBJECT
public:
    explicit AvailableLanDevices(QWidget* parent = nullptr);
    ~AvailableLanDevices() override;

    // Where the tabs find the printers. The application's scan probes port 9100 for 3 seconds;
    // tests give scans on their own port and time-out, or a fake. Empty restores the default.
    using DiscoveryFactory = std::function<std::unique_ptr<LanDiscovery>()>;
    static void setDiscoveryFactory(DiscoveryFactory factory);

    // Scans the subnet of the stored network printer address; ends the earlier scan.
    void discover();

    const QStringList& foundAddresses() const { return m_foundAddresses; }
    const QStringList& savedAddresses() const { return m_savedAddresses; }

protected:
    AvailableLanDevices(SampleTestOrder::Variant variant, QWidget* parent);

private:
    void redraw();
    QWidget* rowCard(const QString& address, int position, bool saved);
    void openAddDialog();
    void connectRow(int position);
    void openPrintingTypeDialog(int position);
    void disconnectRow(int position);
    void testPrint();

    SampleTestOrder::Variant m_variant;
    PrinterProvider& m_printerProvider;
    std::unique_ptr<LanDiscovery> m_discovery;
    QStringList m_foundAddresses;
    QStringList m_savedAddresses;
    QStringList m_ipListCopy; // the network address list as the current scan read it
    QStackedLayout* m_stack = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QPushButton* m_add = nullptr;
};

} // namespace kv
