// The owner's way into the tax settings: a picture and two buttons, to the registration and to
// the tax list. The desktop page sits in the owner's frame; the phone page is pushed over the
// phone owner home.
#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace kv {

// Both layouts of the home. Until the registration has been read the body is a progress
// indicator; the read's outcome does not matter, the buttons come after it either way.
//
// Object names: "taxHomeLoader" (while loading), "taxHomePicture", "addTaxNameButton",
// "addMultipleTaxButton".
class TaxHomeView : public QWidget {
    Q_OBJECT
public:
    bool isLoading() const { return m_loading; }

    // Reads the registration on the registered holder, then shows the buttons.
    QCoro::Task<> fetchData();

protected:
    TaxHomeView(bool phone, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;
    QWidget* body() const { return m_body; }

private:
    void draw();
    void openRegistration();
    void openTaxList();
    void fitButtons();

    bool m_phone;
    bool m_loading = true;
    QWidget* m_body;
    QVBoxLayout* m_host;
    QPointer<QWidget> m_content;
    QList<QPointer<QPushButton>> m_buttons;
};

class TaxHomePage : public TaxHomeView {
    Q_OBJECT
public:
    explicit TaxHomePage(QWidget* parent = nullptr);
};

} // namespace kv
