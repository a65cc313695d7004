// What the checkout dialogs are built from: the scrolling card sized from the window, fields bound
// to the hub's text models, headings and buttons, and the discount section.
#pragma once

#include "foundation/phone_countries.h"
#include "foundation/screens/alert_dialog_panel.h"
#include "ordering/checkout_discount.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class LabelledLineEdit;
class PhoneNumberField;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace kv {

class TextFieldModel;

// A card of fixed width whose body scrolls once it is higher than the limit; it centres itself
// again whenever the body grows or shrinks (the discount section opening, say).
class CheckoutDialogPanel : public AlertDialogPanel {
    Q_OBJECT
public:
    CheckoutDialogPanel(QWidget* body, int width, int maxHeight, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return m_scroll; }
    // Pushes the card as a dialog route of the context's navigator; null, and the card deleted,
    // when the context lies in no navigator.
    static Route* open(QWidget* context, CheckoutDialogPanel* panel, bool dismissible);
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refit();

    QWidget* m_body;
    QScrollArea* m_scroll;
    int m_width;
    int m_maxHeight;
};

class CheckoutFormParts {
public:
    // The size the dialog's window has (the navigator's area, else the top-level window).
    static QSize windowSize(QWidget* context);
    // A third of the window on the desktop, the window less 10 in the phone layout.
    static int dialogWidth(QWidget* context);

    // Mirrors the model and writes the user's edits back to it.
    static void bind(QLineEdit* edit, TextFieldModel& model);
    static LabelledLineEdit* boundField(const QString& label, TextFieldModel& model,
                                        const QString& objectName);
    // Digits 0 to 9 only, as the discount inputs and the mobile number take them.
    static void digitsOnly(QLineEdit* edit);
    // The mobile field bound to the national-number model; onEdited hears each change the
    // cashier makes (typing, or choosing another country).
    static PhoneNumberField* mobileField(const QString& countryCode, TextFieldModel& model,
                                         const QString& objectName,
                                         std::function<int(int)> pickerWidth,
                                         std::function<void(const PhoneNumber&)> onEdited,
                                         const QString& label = QStringLiteral("Mobile No."));

    static QLabel* heading(const QString& text, int pixelSize = 16, int weight = 600);
    // The close icon in the primary colour.
    static QToolButton* closeButton(const QString& objectName);
    // Full width, primary colour, white label.
    static QPushButton* primaryButton(const QString& label, const QString& objectName);
    // The navigator the next dialog opens on after this one has closed.
    static QWidget* lastingContext(QWidget* inside);
};

// The "Discount" header row: the word and an arrow, up while the section is open.
class DiscountHeader : public QAbstractButton {
    Q_OBJECT
public:
    explicit DiscountHeader(QWidget* parent = nullptr);
    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_expanded = false;
};

// The discount section both checkout dialogs share: the header, and while it is open the
// "Amount"/"Percentage" choice, "Clear", the inputs with "Apply", the preset tiles and the three
// total rows. Its state is the hub's (type, open flag, inputs) and the preferences'.
class DiscountSection : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString lowerAmount;   // the banner of an amount at or above the total
        QString lowerDiscount; // the banner of a percentage above 99
        // The section's captions from their English text; unset, they stay English.
        std::function<QString(QStringView)> caption = {};
    };
    // orderTotal gives the total a discount is taken from, read at each action.
    DiscountSection(std::function<double()> orderTotal, CheckoutDiscount::TotalReset reset,
                    Texts texts, QWidget* parent = nullptr);

    CheckoutDiscount discount() const;
    void refresh();

    // What "Clear" keeps: the checkout dialogs drop the typed inputs and the chosen preset; the
    // phone open-order form only takes the applied discount off, as the radio switch does.
    enum class ClearKind { DropsChoice, KeepsChoice };
    void setClearKind(ClearKind kind) { m_clearKind = kind; }
    // The phone pages refuse with the one-second toast instead of the banner.
    void setRefusalAsToast(bool toast) { m_refusalAsToast = toast; }
    // The phone pages draw "Clear" as a white button with a black border, not as a text action.
    void outlineClear();
    // "Sub Total:" rather than "Sub Total: " while the amount layout shows.
    void setTightAmountCaptions(bool tight) {
        m_tightAmountCaptions = tight;
        refresh();
    }

    // Empties both inputs (the models), storing nothing.
    static void clearInputs();

signals:
    // After every action that may have changed the stored discount or total.
    void changed();

private:
    void apply();
    void chooseType(const QString& type);
    void refuse(const QString& message);
    QString caption(QStringView english) const;

    std::function<double()> m_orderTotal;
    CheckoutDiscount::TotalReset m_reset;
    Texts m_texts;
    ClearKind m_clearKind = ClearKind::DropsChoice;
    bool m_refusalAsToast = false;
    QPushButton* m_clear = nullptr;
    bool m_tightAmountCaptions = false;
    DiscountHeader* m_header;
    QWidget* m_body;
    QRadioButton* m_amountRadio;
    QRadioButton* m_percentageRadio;
    QWidget* m_amountRow;
    QWidget* m_percentageRows;
    QList<QPushButton*> m_presets;
    QLabel* m_subTotal;
    QLabel* m_discounted;
    QLabel* m_toBePaid;
};

} // namespace kv
