// What the phone owner home, the phone catalogue frame and its add sheets share in their tests:
// the demo shop's catalogue run at phone width, the owner's other pages as named stand-ins made
// through the page table (each remembers whether it was asked for the phone layout), the route
// stack by name and the bodies the back end received.
#pragma once

#include "products_lists_fixture.h"

#include "catalogue/image_file_picker.h"
#include "foundation/screens/placeholder_page.h"
#include "shell/screens/exit_dialog_m.h"

#include <QPushButton>

namespace mmtest {

using prodlists::Json;
using prodlists::t;

struct PhoneRun : prodlists::ListsRun {
    // "ManageStaff phone" and the like, one per page the table made.
    QStringList made;
    QList<int> quitCodes;

    PhoneRun() {
        kv::AppPref::setShopName(t("Demo Cafe"));
        using Page = kv::SharedPages::Page;
        const auto stand = [this](Page page, const char* name) {
            kv::SharedPages::set(page, [this, name](bool phone) -> QWidget* {
                made << t(name) + (phone ? t(" phone") : t(" desktop"));
                return new kv::PlaceholderPage(t(name) + (phone ? t("M") : t("")), nullptr);
            });
        };
        stand(Page::ManageStaff, "ManageStaff");
        stand(Page::TaxSettings, "TaxHomePage");
        stand(Page::Reports, "ReportsPage");
        stand(Page::Inventory, "InventoryHomePage");
        kv::SharedPages::set(Page::DeleteAccount, [this](bool phone) -> QWidget* {
            made << (phone ? t("DeleteAccount phone") : t("DeleteAccount desktop"));
            return new kv::PlaceholderPage(t("DeleteAccountM"), nullptr);
        });
        kv::ExitDialogM::setQuitHook([this](int code) { quitCodes << code; });
    }
    ~PhoneRun() {
        kv::ExitDialogM::resetQuitHook();
        kv::ImageFilePicker::reset();
    }

    // The page is made once the language and direction are set, as the application makes it.
    template <typename W> W* openPhone(Qt::LayoutDirection direction = Qt::LeftToRight) {
        useDirection(direction);
        return open(new W, kvtest::phoneWindow, direction);
    }
    // The picture picker answers the next picks from this list.
    void presetPicks(QList<std::optional<QString>> answers) {
        kv::ImageFilePicker::install(
            std::make_unique<kv::PresetImageFilePicker>(std::move(answers)));
    }
    // The class of each route's widget, bottom first; a stand-in goes by its name.
    QStringList routes() const {
        QStringList names;
        for (kv::Route* route : navigator()->routes()) {
            QWidget* widget = route->widget();
            if (!widget) {
                names << t("<gone>");
                continue;
            }
            names << (widget->objectName().isEmpty()
                          ? QString::fromLatin1(widget->metaObject()->className()).section(u':', -1)
                          : widget->objectName());
        }
        return names;
    }
    QWidget* top() const { return navigator()->topRoute()->widget(); }
    void typeInto(const char* field, const QString& text) {
        auto* edit = shown<QLineEdit>(field);
        QVERIFY2(edit, field);
        edit->setFocus();
        edit->clear();
        // The test's key events carry Latin-1 only; other scripts go in as a paste would.
        bool latin = true;
        for (QChar c : text)
            latin = latin && c.unicode() < 0x80;
        if (latin)
            QTest::keyClicks(edit, text);
        else
            edit->insert(text);
        settle();
    }
    QString fieldText(const char* field) const {
        auto* edit = shown<QLineEdit>(field);
        return edit ? edit->text() : t("<hidden>");
    }
    QString buttonText(const char* name) const {
        auto* button = shown<QAbstractButton>(name);
        return button ? button->text() : t("<hidden>");
    }
    // "METHOD endpoint" of each catalogue request so far.
    QStringList sent() const {
        QStringList out;
        for (const kvtest::RecordedRequest& request : backend.requests())
            if (request.path.startsWith(u"/api/"))
                out << QString::fromLatin1(request.method) + u' ' + request.path.section(u'/', -1);
        return out;
    }
    // The body of the n-th request to that endpoint, parsed.
    Json bodyOf(const char* endpoint, int n = 0) const {
        int seen = 0;
        for (const kvtest::RecordedRequest& request : backend.requests()) {
            if (request.path.section(u'/', -1) != t(endpoint)) continue;
            if (seen++ == n) return Json::parse(request.body.toStdString(), nullptr, false);
        }
        return nullptr;
    }
    void snapshot(const QString& name, Qt::LayoutDirection direction) {
        settle();
        const auto saved = kvtest::saveSnapshot(
            window(), kvtest::snapshotName(name, kvtest::phoneWindow, direction));
        QVERIFY2(saved.ok(), qPrintable(saved.errorMessage()));
    }
};

inline QString dump(const Json& value) {
    return QString::fromStdString(value.dump());
}

} // namespace mmtest
