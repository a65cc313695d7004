/*
 * Lists the logins remembered for one kind of sign-in and lets the user pick or delete one. The
 * box in storage is the source: rebuild() copies its records into m_logins and makes one card for
 * each, and a card knows its record only by index. A change of the box queues a new rebuild, which
 * renews list and indexes together. Picking and deleting both end by closing the sheet's own
 * route.
 */
#include "shell/screens/remembered_login_sheet.h"

#include "foundation/app_localizations.h"
#include "foundation/boxes.h"
#include "foundation/custom_colors.h"
#include "foundation/screens/kit_accessible.h"
#include "foundation/screens/kit_fonts.h"
#include "foundation/screens/navigator.h"
#include "foundation/screens/svg_picture.h"

#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kv {
namespace {

// Gives the underlying Box, whose changed signal the sheet listens to, or null when the login box
// of that kind is not open.
Box* boxOf(SignInKind kind) {
    if (kind == SignInKind::Owner) {
        auto box = Boxes::getAdminLoginData();
        return box ? box.value().box() : nullptr;
    }
    auto box = Boxes::getCashierWaiterLoginData();
    return box ? box.value().box() : nullptr;
}

// A card that hands a tap anywhere outside its delete button to the sheet.
class LoginCard : public QFrame {
public:
    LoginCard(std::function<void()> onTap) : m_onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("rememberedLoginCard"));
        setCursor(Qt::PointingHandCursor);
        // The card is a plain frame and not a button, so it is marked as tappable for
        // accessibility by hand.
        KitAccessible::setTappable(this);
        setStyleSheet(QStringLiteral("#rememberedLoginCard { background: white;"
                                     " border: 1px solid %1; border-radius: 8px; }")
                          .arg(CustomColors().cardBorderColor.name()));
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press that slides off the card before the release does not count as a tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onTap();
    }
    // Accepting the press keeps it from travelling on to the sheet's own mousePressEvent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

private:
    std::function<void()> m_onTap;
};

} // namespace

// An empty record still yields an empty entry, so a position in the result is also the storage
// index that remove() passes to deleteAt(). With the second of three records empty, the third card
// still stands for index 2.
QList<RememberedLogin> RememberedLoginSheet::remembered(SignInKind kind) {
    QList<RememberedLogin> out;
    if (kind == SignInKind::Owner) {
        auto box = Boxes::getAdminLoginData();
        if (!box) return out;
        for (const auto& record : box.value().values())
            if (record)
                out.push_back({record->loginEmail.toText(), record->loginPassword});
            else
                out.push_back({});
        return out;
    }
    auto box = Boxes::getCashierWaiterLoginData();
    if (!box) return out;
    for (const auto& record : box.value().values())
        if (record)
            out.push_back({record->loginUserName.toText(), record->loginPassword});
        else
            out.push_back({});
    return out;
}

// The length depends on the kind alone and so tells nothing about the stored password.
QString RememberedLoginSheet::mask(SignInKind kind) {
    return kind == SignInKind::Owner ? QStringLiteral("********") : QStringLiteral("****");
}

// Both refusals come before the sheet is created, so a null result leaves no widget behind to
// free.
Route* RememberedLoginSheet::open(QWidget* context, SignInKind kind, bool phone, Choose onChoose) {
    if (remembered(kind).isEmpty()) return nullptr;
    Navigator* navigator = Navigator::of(context);
    if (!navigator) return nullptr;
    return navigator->push(new RememberedLoginSheet(kind, phone, std::move(onChoose)),
                           RouteKind::BottomSheet, true);
}

RememberedLoginSheet::RememberedLoginSheet(SignInKind kind, bool phone, Choose onChoose,
                                           QWidget* parent)
    : QWidget(parent), m_kind(kind), m_phone(phone), m_onChoose(std::move(onChoose)) {
    setObjectName(QStringLiteral("rememberedLoginSheet"));
    setMaximumHeight(maxHeight);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_card = new QFrame;
    m_card->setObjectName(QStringLiteral("rememberedLoginPanel"));
    m_card->setAutoFillBackground(true);
    m_card->setStyleSheet(QStringLiteral("#rememberedLoginPanel { background: white;"
                                         " border-top-left-radius: 12px;"
                                         " border-top-right-radius: 12px; }"));
    auto* cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("rememberedLoginList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_list = new QWidget;
    m_list->setStyleSheet(QStringLiteral("background: white;"));
    auto* listLayout = new QVBoxLayout(m_list);
    listLayout->setContentsMargins(14, 14, 14, 14);
    listLayout->setSpacing(10);
    scroll->setWidget(m_list);
    cardLayout->addWidget(scroll);

    if (phone) {
        outer->addWidget(m_card);
    } else {
        // The list sits at the bottom right; the rest of the sheet's row is see-through.
        setAttribute(Qt::WA_TranslucentBackground);
        m_card->setFixedWidth(desktopWidth);
        outer->addStretch(1);
        outer->addWidget(m_card);
    }

    // Drawn again once the change has settled: the change may come from a button of a card,
    // which must outlive its own click.
    if (Box* box = boxOf(kind)) {
        // Changes that arrive before the timer fires are merged: three in a row cause one rebuild.
        // With the sheet as context object, the timer does nothing if the sheet is destroyed
        // first.
        connect(box, &Box::changed, this, [this] {
            if (m_rebuildPending) return;
            m_rebuildPending = true;
            QTimer::singleShot(0, this, [this] {
                // Cleared before the rebuild, so that a later change can queue another one.
                m_rebuildPending = false;
                rebuild();
            });
        });
    }
    rebuild();
}

// Reads the box again and replaces all cards. It deletes the old ones at once, so it must not run
// inside a signal sent by a card or its button.
void RememberedLoginSheet::rebuild() {
    m_logins = remembered(m_kind);
    QLayout* layout = m_list->layout();
    // takeAt() hands over the layout item but not its widget, so both are deleted here. The
    // stretch at the end has no widget, and deleting null is harmless.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CustomColors colors;
    for (int i = 0; i < m_logins.size(); ++i) {
        // The index is captured by value and stays right as long as m_logins and the cards come
        // from the same rebuild.
        auto* card = new LoginCard([this, i] { choose(i); });
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(12, 10, 8, 10);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(6);
        auto* nameRow = new QHBoxLayout;
        nameRow->addWidget(
            new SvgPicture(QStringLiteral(":/assets/signin_person.svg"), QSize(18, 18)));
        auto* name = new QLabel(m_logins[i].name);
        name->setObjectName(QStringLiteral("rememberedLoginName"));
        name->setFont(KitFonts::poppins(14, 500));
        name->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
        nameRow->addWidget(name, 1);
        texts->addLayout(nameRow);
        auto* maskRow = new QHBoxLayout;
        maskRow->addWidget(
            new SvgPicture(QStringLiteral(":/assets/signin_lock_open.svg"), QSize(18, 18)));
        auto* masked = new QLabel(mask(m_kind));
        masked->setObjectName(QStringLiteral("rememberedLoginMask"));
        masked->setFont(KitFonts::poppins(14));
        masked->setStyleSheet(QStringLiteral("border: none; background: transparent; color: %1;")
                                  .arg(colors.mutedGreyColor.name()));
        maskRow->addWidget(masked, 1);
        texts->addLayout(maskRow);
        row->addLayout(texts, 1);

        auto* removeButton = new QToolButton;
        removeButton->setObjectName(QStringLiteral("rememberedLoginDelete"));
        // The login's name is part of the accessible name, so a screen reader can tell the delete
        // buttons of several cards apart.
        removeButton->setAccessibleName(AppLocalizations::of(this)->text(u"Delete") + u' ' +
                                        m_logins[i].name);
        removeButton->setCursor(Qt::PointingHandCursor);
        removeButton->setAutoRaise(true);
        removeButton->setStyleSheet(
            QStringLiteral("QToolButton { border: none; background: transparent; }"));
        auto* picture = new SvgPicture(QStringLiteral(":/assets/signin_delete.svg"), QSize(24, 24),
                                       removeButton);
        // The picture lies on top of the button and would otherwise take the clicks meant for it.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        removeButton->setFixedSize(34, 34);
        // Centres the picture: 34 minus 24 leaves 10, which is 5 on each side.
        picture->move(5, 5);
        connect(removeButton, &QToolButton::clicked, this, [this, i] { remove(i); });
        row->addWidget(removeButton, 0, Qt::AlignVCenter);
        layout->addWidget(card);
    }
    // The stretch takes up spare height, so that a short list keeps its cards together at the top.
    // The cast holds because the constructor gave m_list a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout)->addStretch(1);
    // sizeHint() depends on the height of the list, so the parent has to ask for it again.
    updateGeometry();
}

void RememberedLoginSheet::choose(int index) {
    if (index < 0 || index >= m_logins.size()) return;
    // The login and the callback are copied to locals, so nothing after closing the route reads a
    // member of the sheet.
    const RememberedLogin login = m_logins[index];
    Choose onChoose = m_onChoose;
    // The sheet goes first; the fields are filled under it.
    Navigator::closeOwnRoute(this);
    if (onChoose) onChoose(login);
}

void RememberedLoginSheet::remove(int index) {
    // Starts out as the error for a closed box and is overwritten only if the box can be reached.
    // A failed removal is logged, and the sheet closes all the same.
    Status done = Error{QStringLiteral("the box is closed")};
    if (m_kind == SignInKind::Owner) {
        if (auto box = Boxes::getAdminLoginData()) done = box.value().deleteAt(index);
    } else if (auto box = Boxes::getCashierWaiterLoginData()) {
        done = box.value().deleteAt(index);
    }
    if (!done) qDebug() << "A remembered login could not be removed:" << done.error().message;
    Navigator::closeOwnRoute(this);
}

QSize RememberedLoginSheet::sizeHint() const {
    const int listHeight = m_list->sizeHint().height();
    // The sheet is as tall as its list plus 4 until it reaches the limit: a list of 120 gives 124,
    // one of 400 gives 300 and scrolls.
    return {m_phone ? 400 : desktopWidth, qMin(maxHeight, listHeight + 4)};
}

void RememberedLoginSheet::mousePressEvent(QMouseEvent* event) {
    // The see-through part beside the list counts as the barrier.
    if (!m_card->geometry().contains(event->position().toPoint())) Navigator::closeOwnRoute(this);
    // Accepted in either case, so the press does not go on to the widgets behind the sheet.
    event->accept();
}

} // namespace kv
