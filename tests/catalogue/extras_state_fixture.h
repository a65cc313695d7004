// What the extras page tests share: fresh preferences for the demo shop (101), the local back end
// with the demo shop's catalogue (variants 11 Regular and 12 Large, extra category 7 Toppings with
// options 31 and 32), the registry's catalogue state, the short toasts captured, and the
// catalogue requests read back as lines or as a golden log.
#pragma once

#include "catalogue/general_helper.h"
#include "catalogue/service.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/my_http_overrides.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "support/event_turns.h"
#include "support/requests_answered.h"

#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

namespace extrastest {

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::CatalogueService;

using kvtest::t;

struct ExtrasRun {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    std::optional<kv::AppRegistry> registry;
    CatalogueService* catalogue = nullptr;
    QStringList toasts;
    bool ready = false;

    ExtrasRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        kvtest::installDemoShop(backend);
        catalogue = backend.findChild<CatalogueService*>();
        ready = kv::AppPref::init().ok() && kv::AppPref::setShopId(t("101")) && backend.start() &&
                catalogue;
        backend.useAsBackends();
        kv::Service::setToastSink([this](const QString& message) { toasts << message; });
        registry.emplace();
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
    }
    ~ExtrasRun() {
        registry.reset();
        kv::Service::setToastSink({});
        kv::AppPref::resetForTests();
    }

    kv::GeneralHelper& helper() { return kv::AppRegistry::get<kv::GeneralHelper>(); }

    // The demo item 101 takes the place of the item just added: a quick add gives its id.
    void addItem(const QString& name = t("Paneer Pizza")) {
        auto add =
            helper().quickAddStoreItem(t("1"), t(""), name, t("0"), std::nullopt, t("250"), t("1"));
        QVERIFY(kvtest::waitForTask(std::move(add)).ok());
        QVERIFY(kvtest::noRequestInFlight());
        forget();
    }
    // Links the item just added to an extra category, as an earlier SAVE would have.
    void linkExtra(const QString& categoryId, const QString& optionIds, const QString& mandatory,
                   const QString& maximum, const QString& minimum, const QString& several) {
        auto assign = helper().assignExtraToItem(categoryId, optionIds, mandatory,
                                                 helper().addedItemId(), maximum, minimum, several);
        QVERIFY(kvtest::waitForTask(std::move(assign)).ok());
        forget();
    }
    // Links a demo item to Toppings (Cheese), mandatory.
    void linkExtraTo(const QString& itemId) {
        auto assign =
            helper().assignExtraToItem(t("7"), t("31"), t("1"), itemId, t("0"), t("0"), t("0"));
        QVERIFY(kvtest::waitForTask(std::move(assign)).ok());
        forget();
    }
    // A third variant and a second extra category whose first option is switched off.
    void widenShop() {
        QVERIFY(kvtest::waitForTask(helper().addVariantData(t("Family"))).ok());
        const Result<bool> added = kvtest::waitForTask(helper().addExtraCategory(t("Sauces")));
        QVERIFY(added.ok() && added.value());
        const QString sauces = lastExtraCategoryId();
        helper().addExtraCategoryItem(sauces, t("Mint"), t("0"), t("1"), Json::array(), t("10"));
        QVERIFY(kvtest::noRequestInFlight());
        helper().addExtraCategoryItem(sauces, t("Garlic"), t("0"), t("1"), Json::array(), t("12"));
        QVERIFY(kvtest::noRequestInFlight());
        const Json options =
            catalogue->extraListing()[0]["extraCategoryList"][1]["extraCategoryOptionList"];
        const QString mint = QString::number(options[0]["ingredient_id"].get<qint64>());
        QVERIFY(kvtest::waitForTask(helper().changeStatusOfExtraCategoryItem(mint, t("0"))).ok());
        QVERIFY(kvtest::noRequestInFlight());
        forget();
    }
    QString lastExtraCategoryId() const {
        const Json list = catalogue->extraListing()[0]["extraCategoryList"];
        return QString::number(list.back()["custom_cat_id"].get<qint64>());
    }

    void forget() {
        backend.clearRequests();
        toasts.clear();
    }

    // "GET Endpoint?query" or "POST Endpoint {body}", one line per catalogue request.
    QStringList requestLines() const {
        QStringList lines;
        for (const kvtest::RecordedRequest& request : backend.requests()) {
            if (!request.path.startsWith(u"/api/")) continue;
            QString line =
                QString::fromLatin1(request.method) + u' ' + request.path.section(u'/', -1);
            if (!request.rawQuery.isEmpty()) line += u'?' + QString::fromLatin1(request.rawQuery);
            if (!request.body.isEmpty()) line += u' ' + QString::fromUtf8(request.body);
            lines << line;
        }
        return lines;
    }
    // Just the endpoints, in order.
    QStringList endpoints() const {
        QStringList names;
        for (const kvtest::RecordedRequest& request : backend.requests())
            if (request.path.startsWith(u"/api/")) names << request.path.section(u'/', -1);
        return names;
    }
    // The golden form of the posts to these endpoints: method, path and body, one block each.
    QByteArray postLog(const QStringList& endpointNames) const {
        QByteArray log;
        for (const kvtest::RecordedRequest& request : backend.requests()) {
            if (request.method != "POST" || !endpointNames.contains(request.path.section(u'/', -1)))
                continue;
            log += request.method + ' ' + request.path.toUtf8() + '\n' + request.body + '\n';
        }
        return log;
    }

    template <typename T> using Result = kv::Result<T>;
};

} // namespace extrastest
