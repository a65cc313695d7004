// The bottom sheet of remembered logins the sign-in pages offer from their first field.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace kv {

class Route;

enum class SignInKind { Owner, Staff };

// One remembered login as the sheet lists it; the password is clear in memory only.
struct RememberedLogin {
    QString name;
    QString password;
};

// Bound to the login box of its kind: one card per record in storage order (oldest first),
// drawn again whenever the box changes. A card shows the name and a fixed mask, never the
// password. A tap on a card closes the sheet and hands the login to the page; the delete picture
// removes that record and closes the sheet.
class RememberedLoginSheet : public QWidget {
    Q_OBJECT
public:
    using Choose = std::function<void(const RememberedLogin& login)>;

    RememberedLoginSheet(SignInKind kind, bool phone, Choose onChoose, QWidget* parent = nullptr);

    // The records of the kind's box now; empty when the box is not open.
    static QList<RememberedLogin> remembered(SignInKind kind);
    // "********" for owners, "****" for staff.
    static QString mask(SignInKind kind);
    // Opens the sheet over the context's page; null, and nothing opened, when no login of the
    // kind is remembered or the context lies in no navigator.
    static Route* open(QWidget* context, SignInKind kind, bool phone, Choose onChoose);

    static constexpr int maxHeight = 300;
    static constexpr int desktopWidth = 400;

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuild();
    void choose(int index);
    void remove(int index);

    SignInKind m_kind;
    bool m_phone;
    Choose m_onChoose;
    QWidget* m_card;
    QWidget* m_list;
    QList<RememberedLogin> m_logins;
    bool m_rebuildPending = false;
};

} // namespace kv
