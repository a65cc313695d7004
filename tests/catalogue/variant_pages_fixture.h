// What the category-order and variant tests share: fresh folders and preferences for the demo
// shop (101), the local back end's catalogue service seeded with the demo shop (categories 1, 2,
// 3; variants 11 Regular and 12 Large), the short toasts and banners captured, the catalogue's
// requests read back.
#pragma once

#include "catalogue/catalogue_records.h"
#include "catalogue/catalogue_test_fixture.h"
#include "catalogue/general_helper.h"
#include "catalogue/service.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/demo_shop.h"
#include "local_backend/local_backend.h"
#include "support/event_turns.h"
#include "support/requests_answered.h"

#include <QStringList>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

namespace vpagetest {

using Json = nlohmann::ordered_json;
using kvtest::Answer;
using kvtest::CatalogueService;

using kvtest::t;

struct DemoCatalogueRun {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    CatalogueService* catalogue = nullptr;
    QStringList toasts;

    DemoCatalogueRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(t("101"));
        kvtest::installDemoShop(backend);
        QVERIFY(backend.start());
        backend.useAsBackends();
        catalogue = backend.findChild<CatalogueService*>();
        QVERIFY(catalogue);
        kv::Service::setToastSink([this](const QString& message) { toasts << message; });
    }
    ~DemoCatalogueRun() {
        QTRY_COMPARE_WITH_TIMEOUT(kv::httpRequestsInFlight(), 0, 10000);
        kv::Service::setToastSink({});
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
    }

    // The catalogue requests so far, one line each: "GET DeleteVariant?Id=12" or
    // "POST AssignVariantToItem {...}" (pictures fetched to be shown are left out).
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
    // The lines of one endpoint.
    QStringList linesTo(const char* endpoint) const {
        QStringList kept;
        const QString name = t(endpoint);
        for (const QString& line : requestLines())
            if (line.section(u' ', 1, 1).section(u'?', 0, 0) == name) kept << line;
        return kept;
    }

    // Method, path, query and body of every catalogue request, one block each: the golden form.
    QByteArray requestLog() const {
        QByteArray log;
        for (const kvtest::RecordedRequest& request : backend.requests()) {
            if (!request.path.startsWith(u"/api/")) continue;
            log += request.method + ' ' + request.path.toUtf8();
            if (!request.rawQuery.isEmpty()) log += '?' + request.rawQuery;
            log += '\n';
            if (!request.body.isEmpty()) log += request.body + '\n';
        }
        return log;
    }

    // An item of the demo shop's first category, added as the add-item form adds it, so the
    // catalogue state's last added item is its id.
    static QString addItem(kv::GeneralHelper& helper, const char* name) {
        const QString categoryId = t("1");
        const kv::Status added = kvtest::waitForTask(helper.quickAddStoreItem(
            categoryId, QString(), t(name), t("0"), std::nullopt, t("120"), t("1")));
        return added.ok() ? helper.addedItemId() : QString();
    }

    // The names of the categories in the back end's order.
    QStringList categoryNames() const {
        QStringList names;
        for (const Json& entry : catalogue->categoryListing())
            names << kv::CatalogueRecords::textOf(entry, "cate_name");
        return names;
    }
};

using kvtest::catalogueGoldenMismatch;

} // namespace vpagetest
