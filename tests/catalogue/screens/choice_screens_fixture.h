// What the choice and "Additional Information" screen tests share: the category dialogs' window
// run (shop 42, route stack, toast clock) with the local back end's catalogue service in place of
// its category answers, a small shop to seed (the category "Mains", the item "Paneer Tikka" just
// added, the groups "Spice" and "Sauce") and a tutorial video stand-in.
#pragma once

#include "category_screens_fixture.h"

#include "catalogue/catalogue_records.h"
#include "catalogue/screens/tutorial_video_view.h"
#include "harness/task_wait.h"
#include "local_backend/catalogue_endpoints.h"
#include "support/requests_answered.h"

#include <QLabel>
#include <QLineEdit>

namespace choicescreens {

using catdlgtest::t;
using Json = nlohmann::ordered_json;

// The player's stand-in: a plain box that can be put into full screen.
class StubTutorialVideo : public kv::TutorialVideoView {
public:
    explicit StubTutorialVideo(QWidget* parent) : kv::TutorialVideoView(parent) {
        setObjectName(QStringLiteral("stubTutorialVideo"));
    }
};

struct ChoiceScreens : catdlgtest::CatalogueScreens {
    kvtest::CatalogueService* catalogue = nullptr;

    ChoiceScreens() {
        catalogue = new kvtest::CatalogueService(backend, Json(42), &backend);
        kv::TutorialVideoView::setFactory(
            [](QWidget* parent) -> QWidget* { return new StubTutorialVideo(parent); });
    }
    ~ChoiceScreens() { kv::TutorialVideoView::setFactory({}); }

    bool seed(bool withItem = true, bool withGroups = true) {
        using kvtest::waitForTask;
        if (!waitForTask(helper().addCategoryData(t("Mains"))).ok()) return false;
        if (withItem && !waitForTask(helper().quickAddStoreItem(
                                         helper().lastCategoryId(), QString(), t("Paneer Tikka"),
                                         t("0"), std::nullopt, t("120"), t("1")))
                             .ok())
            return false;
        if (withGroups) {
            if (!waitForTask(helper().addChoices({t("Mild"), t("Hot")}, t("Spice"))).ok())
                return false;
            if (!waitForTask(helper().addChoices({t("Mint"), t("Tamarind")}, t("Sauce"))).ok())
                return false;
        }
        if (!kvtest::noRequestInFlight()) return false;
        backend.clearRequests();
        toasts.clear();
        return true;
    }

    Json groups() const {
        const Json listing = catalogue->choiceListing();
        return listing.empty() ? Json::array() : listing.at(0).at("choices_list");
    }
    QString groupId(int place) const {
        return kv::CatalogueRecords::textOf(groups().at(place), "preference_id");
    }

    // The catalogue endpoints asked, in order.
    QStringList endpoints() const {
        QStringList out;
        for (const kvtest::RecordedRequest& request : backend.requests())
            if (request.path.startsWith(u"/api/")) out << request.path.section(u'/', -1);
        return out;
    }

    void type(const char* name, const QString& text) {
        auto* edit = shown<QLineEdit>(name);
        QVERIFY2(edit, name);
        // As a person empties it, so the field's model hears of it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        settle();
    }
    // Taps and waits for every answer.
    void press(const char* name) {
        tap(name);
        QVERIFY(kvtest::noRequestInFlight());
        settle();
        QVERIFY(kvtest::noRequestInFlight());
        settle();
    }
};

} // namespace choicescreens
