// What the phone stock pages share: English labels that keep to the layout's leading side, the
// search field, the user box, the empty and busy states and the expandable line.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace kv::inventorypartsm {

// The texts these pages show, in English on every page direction.
QString noItemFoundText(); // "No Item Found"
// Whether the owner, not a staff member, is signed in (the catalogue's drawer opens these pages).
bool ownerSignedIn();
// "Admin" while the owner is signed in; for staff "Cashier" when the stored user type reads "1",
// else "Waiter".
QString roleText();

// A label of the kit's font whose text sits at the layout's leading side, whatever the script of
// the text (an English text on an Arabic page included).
QLabel* text(const QString& objectName, const QString& text, int pixelSize, int weight = 400,
             const QColor& colour = Qt::black);

// A rounded search field with the search mark at its leading end and the hint inside it.
QLineEdit* searchField(const QString& objectName, const QString& hint);

// The person icon, the stored user name (empty when none, and for the owner, whose sign-in
// stores none) and the role under it.
QWidget* userBox();

// "No Item Found", centred in the space it is given.
QWidget* noItemFound(const QString& objectName);
// A white list that scrolls up and down; its lines go into the layout it gives back.
QScrollArea* lineList(const QString& objectName, QVBoxLayout** lines);
// The kit's busy animation, centred.
QWidget* busy(const QString& objectName);

// An amount field: the number keyboard is asked for, what is typed is left to the save's checks.
QLineEdit* amountField(const QString& objectName, const QString& text);

// A one-line text cut with an ellipsis where its room ends; the whole text stays as its tooltip.
QLabel* elidedText(const QString& objectName, const QString& text, int pixelSize, int weight = 400,
                   const QColor& colour = Qt::black);

// A filled primary button with white text.
QPushButton* primaryButton(const QString& objectName, const QString& label, int height);

// A line that opens under its header: a tap on the header says so (tapped()); whoever owns the
// line decides whether it opens. The body is given when the line is made or later.
class ExpandTile : public QWidget {
    Q_OBJECT
public:
    ExpandTile(const QString& objectName, QWidget* title, QWidget* parent = nullptr);

    QAbstractButton* header() const;
    void setBody(QWidget* body);
    QWidget* body() const { return m_body; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open);

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Header;
    Header* m_header;
    QVBoxLayout* m_column;
    QWidget* m_body = nullptr;
    bool m_open = false;
};

} // namespace kv::inventorypartsm
