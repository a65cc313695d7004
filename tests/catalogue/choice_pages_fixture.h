// What the choice form and choice assignment tests share: the catalogue run of shop 7 with the
// local back end's catalogue service, the catalogue state registered as the application does, a
// small shop (one category, the item "Paneer Tikka" just added, the choice groups "Spice" and
// "Sauce") and the requests sent after it was set up, one line each.
#pragma once

#include "catalogue/catalogue_records.h"
#include "catalogue/catalogue_test_fixture.h"
#include "catalogue/general_helper.h"
#include "foundation/app_registry.h"
#include "foundation/my_http_overrides.h"
#include "harness/task_wait.h"
#include "local_backend/catalogue_endpoints.h"
#include "support/event_turns.h"

#include <QStringList>
#include <QTest>

#include <optional>

namespace choicetest {

using Json = nlohmann::ordered_json;

using kvtest::t;

struct ChoiceShop : kvtest::CatalogueFixture {
    std::optional<kv::AppRegistry> registry;
    kvtest::CatalogueService* catalogue = nullptr;

    ChoiceShop() {
        catalogue = new kvtest::CatalogueService(backend, Json(7), &backend);
        registry.emplace();
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
    }
    ~ChoiceShop() {
        (void)QTest::qWaitFor([] { return kv::httpRequestsInFlight() == 0; }, 5000);
        registry.reset();
    }

    kv::GeneralHelper& helper() { return kv::AppRegistry::get<kv::GeneralHelper>(); }

    // The category, the item (unless withItem is false: no item added in the run) and the two
    // groups; the requests and toasts so far are forgotten.
    bool seed(bool withItem = true) {
        using kvtest::waitForTask;
        if (!waitForTask(helper().addCategoryData(t("Mains"))).ok()) return false;
        if (withItem && !waitForTask(helper().quickAddStoreItem(
                                         helper().lastCategoryId(), QString(), t("Paneer Tikka"),
                                         t("0"), std::nullopt, t("120"), t("1")))
                             .ok())
            return false;
        if (!waitForTask(helper().addChoices({t("Mild"), t("Hot")}, t("Spice"))).ok()) return false;
        if (!waitForTask(helper().addChoices({t("Mint")}, t("Sauce"))).ok()) return false;
        backend.clearRequests();
        toasts.clear();
        return true;
    }

    // The groups as the back end lists them now.
    Json groups() const { return catalogue->choiceListing().at(0).at("choices_list"); }
    QString groupId(int place) const {
        return kv::CatalogueRecords::textOf(groups().at(place), "preference_id");
    }
    QStringList optionNames(int place) const {
        QStringList names;
        const Json all = groups();
        for (const Json& option : all.at(place).at("choice_options_list"))
            names << QString::fromStdString(option.at("option_name").get<std::string>());
        return names;
    }

    // "GET UpdateChoiceName?choice_id=..." or "POST AddChoicesOption {...}", in order.
    QStringList lines() const {
        QStringList out;
        for (const kvtest::RecordedRequest& request : backend.requests()) {
            QString line =
                QString::fromLatin1(request.method) + u' ' + request.path.section(u'/', -1);
            if (!request.rawQuery.isEmpty()) line += u'?' + QString::fromLatin1(request.rawQuery);
            if (!request.body.isEmpty()) line += u' ' + QString::fromUtf8(request.body);
            out << line;
        }
        return out;
    }
    // The endpoints alone.
    QStringList endpoints() const {
        QStringList out;
        for (const kvtest::RecordedRequest& request : backend.requests())
            out << request.path.section(u'/', -1);
        return out;
    }
    bool settled() const {
        return QTest::qWaitFor([] { return kv::httpRequestsInFlight() == 0; }, 5000);
    }
};

} // namespace choicetest
