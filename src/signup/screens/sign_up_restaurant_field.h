// The sign-up form's restaurant-name field: a type-ahead over the place search whose box lists at
// most three places; picking one fills the name, the address and the coordinates.
#pragma once

#include "signup/place_search.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace kv {

class signupProvider;

class SignUpRestaurantField : public QWidget {
    Q_OBJECT
public:
    static QString noPositionText() {
        return QStringLiteral("We could not find your location. Type your restaurant's name or "
                              "address and pick it from the list.");
    }
    static QString emptyNameText() { return QStringLiteral("Enter Restaurant Name.."); }

    explicit SignUpRestaurantField(signupProvider& signup, QWidget* parent = nullptr);

    QLineEdit* edit() const { return m_edit; }
    // The suggestion rows shown now, top first.
    QList<QAbstractButton*> suggestionRows() const;
    bool isBoxShown() const;
    // The box's loading, empty or failure line while it shows one.
    QString boxMessage() const;
    // The note under the field while no position is known and no place picked; it turns red when
    // CONTINUE was refused for want of coordinates.
    QString shownNote() const;
    QString shownError() const;

    // The phone page requires a name; the desktop page takes an empty one.
    bool validate(bool required);
    // CONTINUE without coordinates: the note, in red.
    void showRefusal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Editing completed (Return): the focus moves on.
    void editingDone();

private:
    void nameStep(const QString& text);
    void askForSuggestions(const QString& text);
    void showSuggestions(const QList<PlaceSuggestion>& places);
    void showBoxMessage(const QString& message, bool loading);
    void clearBox();
    void pick(const PlaceSuggestion& place);
    void refresh();

    QPointer<signupProvider> m_signup;
    QLineEdit* m_edit;
    QWidget* m_box;
    QVBoxLayout* m_rows;
    QLabel* m_boxMessage;
    QWidget* m_boxLoading;
    QLabel* m_note;
    QLabel* m_error;
    bool m_refused = false;
    int m_search = 0; // serial of the latest search; earlier answers are dropped
};

} // namespace kv
