// What the tax page tests share: shop 101 on the local back end with its tax service, the
// registration holder registered as the application registers it, a fixed clock, the owner homes
// as named stand-ins, and a window with a route stack and a captured toast queue.
#pragma once

#include "foundation/api.h"
#include "harness/task_wait.h"
#include "local_backend/catalogue_endpoints.h"
#include "local_backend/tax_endpoints.h"
#include "support/event_turns.h"
#include "support/owner_page_run.h"
#include "tax/bulk_edit_provider.h"

#include <nlohmann/json.hpp>

namespace taxtest {

using Json = nlohmann::ordered_json;

using kvtest::t;

inline const QString shopId = t("101");
inline const QString readPath = kvtest::TaxService::pathOf(t("GetTaxRegistrationNo"));
inline const QString savePath = kvtest::TaxService::pathOf(t("SaveTaxRegistrationNoWithName"));

inline constexpr QSize phoneSize{400, 800};
inline constexpr QSize desktopSize = kvtest::OwnerPageRun::desktopSize;

inline QDateTime fixedNow() {
    return kvtest::OwnerPageRun::fixedNow();
}

// The shop's menu has no items: these pages never list them.
inline Json noItems() {
    return Json::array();
}

struct TaxRun : kvtest::OwnerPageRun {
    kvtest::TaxService taxes{backend, Json(101), kvtest::TaxService::ItemListing(noItems)};

    TaxRun() {
        startBackend();
        registry->add<kv::BulkEditProvider>(t("BulkEditProvider"), [] {
            auto registration = std::make_unique<kv::BulkEditProvider>();
            registration->setFollowsStoredShopId(true);
            return registration;
        });
    }
    ~TaxRun() override { closeDown(); }

    kv::BulkEditProvider& registered() { return kv::AppRegistry::get<kv::BulkEditProvider>(); }

    // The shop's registration on the back end and, read once, in the registered holder, as the
    // home page leaves it.
    void registerShop(const char* label, const char* number) {
        taxes.setRegistration(shopId, label, number);
        QVERIFY(kvtest::waitForTask(registered().GetTaxRegistrationNo()));
    }
};

// The tax list and apply pages' run: the shop's GST (18, inclusive) and VAT (5, exclusive) on the
// back end, and the Api the apply pages read their item list on.
struct TaxPagesRun : kvtest::OwnerPageRun {
    kvtest::TaxService taxes;
    qint64 gst = 0, vat = 0;

    explicit TaxPagesRun(kvtest::TaxService::ItemListing items)
        : taxes{backend, Json(shopId.toStdString()), std::move(items)} {
        startBackend();
        gst = taxes.addTax(shopId, "GST", 18.0, 1);
        vat = taxes.addTax(shopId, "VAT", 5, 0);
        registry->add<kv::Api>(t("Api"), [] {
            auto api = std::make_unique<kv::Api>();
            api->setFollowsStoredShopId(true);
            return api;
        });
    }
    ~TaxPagesRun() override { closeDown(); }
};

} // namespace taxtest
