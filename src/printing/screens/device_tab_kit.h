// Pieces every device tab of the printer settings shares: the "Select printing type" dialog with
// its choices, the white row card that reports a press, the tabs' buttons and the floating
// button at the foot of a tab.
#pragma once

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QPushButton>
#include <QString>

#include <functional>

class QLabel;

namespace kv {

class AlertDialogPanel;
class PrinterRecord;

// The choices of one opening of "Select printing type": both roles on, 80 mm paper.
struct PrintingTypeChoice {
    bool bill = true;
    bool kot = true;
    bool paper58 = false;
    bool paper80 = true;

    void applyTo(PrinterRecord& record) const;
};

// Opens "Select printing type" over `context` with fresh choices. "Done" calls `onDone` with the
// choices and the dialog's panel, which stays open until the caller closes it
// (Navigator::closeOwnRoute); a tap outside closes it and calls nothing.
AlertDialogPanel*
openPrintingTypeDialog(QWidget* context,
                       std::function<void(const PrintingTypeChoice&, AlertDialogPanel*)> onDone);

// A white card with a border in the primary colour when highlighted (transparent otherwise); a
// press anywhere on it that no button takes calls `onPress`.
class DeviceRowCard : public QFrame {
    Q_OBJECT
public:
    DeviceRowCard(const QString& objectName, bool highlighted, std::function<void()> onPress,
                  QWidget* parent = nullptr);

    // A title and, below it, a grey subtitle, on the reading side of the page even when the text
    // reads left to right (addresses, device names).
    void addTitles(const QString& title, const QString& subtitle);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onPress;
};

// A label in the kit's font and a colour; in an Arabic page its text keeps to the reading side
// even when it is Latin (ids, the fixed English lines).
QLabel* printingLabel(const QString& text, int pixelSize, int weight,
                      const QColor& color = Qt::black);

// A bold dialog heading.
QLabel* deviceHeading(const QString& text, const QString& objectName);

// A button of a row card: white text on the primary colour.
QPushButton* devicePrimaryButton(const QString& label, const QString& objectName);

// A pill in the primary colour that keeps itself at the bottom centre of its parent.
class FloatingTabButton : public QPushButton {
    Q_OBJECT
public:
    FloatingTabButton(const QIcon& icon, const QString& label, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
};

// The white refresh arrow of the floating "Refresh" buttons.
QIcon deviceRefreshIcon();

} // namespace kv
