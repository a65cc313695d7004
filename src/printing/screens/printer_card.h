// One saved printer on the printer settings page: its transport, id and copies, with the copies
// buttons, the "Configure Printer" dialog and the removal.
#pragma once

#include <QFrame>
#include <QPointer>

#include <nlohmann/json.hpp>

class QLabel;
class QPushButton;
class QStackedLayout;
class SvgPicture;

namespace kv {

class PrinterProvider;
class Route;

class PrinterCard : public QFrame {
    Q_OBJECT
public:
    // position: where the card's record sits in the store's saved printer list.
    explicit PrinterCard(int position, QWidget* parent = nullptr);

    int position() const { return m_position; }
    bool isLoading() const { return m_loading; }
    // The card's own copy of its record, keys in the record's order.
    const nlohmann::ordered_json& printer() const { return m_printer; }

    // Reloads the store's lists and takes the record at the card's position.
    void fetchData();
    // Stores the card's record at its position and loads it again.
    void updateConfiguration();
    void lowerCopies();
    void raiseCopies();
    Route* openConfiguration();
    Route* openRemoveConfirmation();

signals:
    void loaded();

private:
    void redraw();
    void remove();

    PrinterProvider* m_printerProvider;
    int m_position;
    bool m_loading = true;
    nlohmann::ordered_json m_printer = nlohmann::ordered_json::object();
    QStackedLayout* m_stack = nullptr;
    SvgPicture* m_picture = nullptr;
    QLabel* m_idLine = nullptr;
    QLabel* m_typeLine = nullptr;
    QLabel* m_copies = nullptr;
};

} // namespace kv
