// The staff cards' runs on screen: fresh folders and preferences (shop 42 unless told none), the
// registry with AdminProvider, a local second back end answering the staff service from a list
// the test holds, a window with a route stack and a page for the cards, a toast clock, and the
// helpers that find what a person sees and tap it.
#pragma once

#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/toast_overlay.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "staff/admin_provider.h"
#include "staff/screens/staff_card.h"
#include "staff/staff_helper.h"
#include "support/event_turns.h"
#include "support/page_window.h"
#include "support/requests_answered.h"
#include "support/snapshot/snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace staffcardstest {

using Json = nlohmann::ordered_json;
using kv::staff::StaffCard;
using kv::staff::StaffLayout;
using kvtest::Answer;

using kvtest::t;

inline QString userMaster(const char* endpoint) {
    return QStringLiteral("/api/UserMaster/") + QString::fromUtf8(endpoint);
}

inline Json member(int id, const char* user, const char* first, const char* last, const char* email,
                   const char* pin, const char* mobile, const Json& type) {
    Json entry = {
        {"id", id},          {"user_name", user}, {"first_name", first},     {"last_name", last},
        {"email_id", email}, {"password", pin},   {"user_mobile_no", mobile}};
    if (!type.is_discarded()) entry["user_type"] = type;
    return entry;
}

// Types 2, 1, 5, 3 and the text "1", then a member without "user_type". Moana's PIN is not of
// the form the PIN field lets a person type; Tess has a null last name and no e-mail.
inline Json staffList() {
    Json tess = member(15, "tess", "Tess", "", "", "7788", "9000000015", "1");
    tess["last_name"] = nullptr;
    tess.erase("email_id");
    return Json::array({
        member(11, "wanda", "Wanda", "Reyes", "wanda@shop.in", "1234", "9876543210", 2),
        member(12, "cora", "Cora", "Lind", "", "4321", "9123456780", 1),
        member(13, "moana", "Moana", "Patel", "moana@shop.in", "12345a", "9988776655", 5),
        member(14, "olly", "Oliver", "Grant", "olly@shop.in", "2468", "9012345678", 3),
        tess,
        member(16, "ghost", "Gus", "Host", "", "1111", "9000000016",
               Json(Json::value_t::discarded)),
    });
}

struct StaffCardsRun {
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    kvtest::LocalBackend backend;
    Json list = staffList();
    kvtest::PageWindow window;
    QWidget* page = nullptr;
    QHBoxLayout* cardRow = nullptr;
    QStringList toasts; // "success: …" or "failure: …", as they show

    explicit StaffCardsRun(bool withShop = true) {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        if (withShop) kv::AppPref::setShopId(t("42"));
        QVERIFY(backend.start());
        backend.useAsBackends();
        backend.setHandler(userMaster("GetAllPOSUserforShop"), [this](const auto&) {
            return Answer::json(kvtest::newApiEnvelope(list));
        });
        backend.setAnswer(userMaster("UpdatePOSUser"),
                          Answer::json(kvtest::apiEnvelope(nullptr, "User Updated Successfully")));
        backend.setAnswer(userMaster("DeletePOSUser"),
                          Answer::json(kvtest::newApiEnvelope(nullptr, true, "User Deleted")));
        registry.emplace();
        registry->add<kv::AdminProvider>(t("AdminProvider"));
        kv::staff::StaffHelper::clearAll();
        kv::staff::selectedRole().clear();
    }
    ~StaffCardsRun() {
        window.close();
        registry.reset();
        kv::staff::StaffHelper::clearAll();
        kv::staff::selectedRole().clear();
        QApplication::setLayoutDirection(Qt::LeftToRight);
        kv::AppLocalizations::setCurrentLocale(u"en");
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
    }

    void show(QSize size = kvtest::desktopWindow, Qt::LayoutDirection direction = Qt::LeftToRight) {
        // As the application does for Arabic: the whole application lays out right to left.
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        QApplication::setLayoutDirection(direction);
        kv::Navigator* navigator = window.build();
        page = new QWidget;
        page->setObjectName(t("testPage"));
        page->setAutoFillBackground(true);
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Qt::white);
        page->setPalette(palette);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(16, 16, 16, 16);
        cardRow = new QHBoxLayout;
        cardRow->setSpacing(10);
        cardRow->addStretch(1);
        pageLayout->addLayout(cardRow);
        pageLayout->addStretch(1);
        navigator->push(page);
        window.stage(size, direction);
        ToastOverlay* messenger = window.addToasts();
        QObject::connect(&messenger->queue(), &ToastQueue::shown, messenger,
                         [this](const ToastRequest& request) { toasts << toastText(request); });
    }
    static QString toastText(const ToastRequest& request) {
        return (request.kind == ToastKind::Failure ? t("failure: ") : t("success: ")) +
               request.message;
    }

    // Puts the card on the page and waits for its first drawn answer.
    template <typename Card> Card* place(Card* card) {
        if (!card) return nullptr;
        QSignalSpy built(card, &StaffCard::built);
        cardRow->insertWidget(cardRow->count() - 1, card);
        card->show();
        [&] { QTRY_VERIFY(built.count() >= 1); }();
        settle();
        return card;
    }
    StaffCard* placeCard(StaffCard::Role role, StaffLayout layout, int position) {
        return place(new StaffCard(role, layout, position));
    }

    void settle() { kvtest::settle(3); }
    // Lets every toast asked for so far show and gives them.
    QStringList takeToasts() {
        QStringList out;
        for (const ToastRequest& request : window.takeToasts())
            out << toastText(request);
        toasts.clear();
        return out;
    }

    template <typename T = QWidget> T* shown(const QString& name, QWidget* within = nullptr) const {
        QWidget* root = within ? within : window.widget();
        for (T* widget : root->findChildren<T*>(name))
            if (widget->isVisible()) return widget;
        return nullptr;
    }
    template <typename T = QWidget> T* shown(const char* name, QWidget* within = nullptr) const {
        return shown<T>(t(name), within);
    }
    QString textOf(const char* name, QWidget* within = nullptr) const {
        if (auto* label = shown<QLabel>(name, within)) return label->text();
        if (auto* edit = shown<QLineEdit>(name, within)) return edit->text();
        return t("<none>");
    }
    void tap(const char* name, QWidget* within = nullptr) {
        QWidget* target = shown(name, within);
        QVERIFY2(target, name);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    }
    void tapOutside() {
        window.tapBarrier();
        settle();
    }
    // Types into a line edit as a person does, after emptying it.
    void retype(const char* name, const QString& text) {
        auto* edit = shown<QLineEdit>(name);
        QVERIFY2(edit, name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }

    // Opens the card's edit dialog and waits for the card's rebuild it starts.
    void openEdit(StaffCard* card) {
        QSignalSpy built(card, &StaffCard::built);
        tap("staffEditButton", card);
        QVERIFY(shown("staffEditDialog"));
        QTRY_VERIFY(built.count() >= 1);
        settle();
    }

    int requestsTo(const char* endpoint) const {
        return int(backend.requestsTo(userMaster(endpoint)).size());
    }
    QByteArray lastBody(const char* endpoint) const {
        const auto sent = backend.requestsTo(userMaster(endpoint));
        return sent.isEmpty() ? QByteArray() : sent.last().body;
    }
};

} // namespace staffcardstest
