// What the add-form tests share: fresh folders and preferences with shop 42, the catalogue and
// add-form state objects of one run, and a local catalogue service that records every request
// and keeps the extra categories it is sent.
#pragma once

#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "catalogue/service.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "support/local_backend/local_backend.h"
#include "support/local_backend/task_wait.h"
#include "support/test_folders.h"

#include <QStringList>
#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>

namespace addforms {

using Json = nlohmann::ordered_json;
using kvtest::Answer;

inline QString t(const char* text) {
    return QString::fromUtf8(text);
}

// A map as compact JSON text, keys in their order: compares values and key order at once.
inline QString text(const Json& value) {
    return QString::fromStdString(value.dump());
}

inline const QString kMenuMaster = QStringLiteral("/api/MenuMaster/");
inline const QString kBulkEdit = QStringLiteral("/api/BulkEdit/");

struct CatalogueRun {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    std::optional<kv::AppRegistry> registry;
    QStringList serviceToasts;            // the request layer's short toasts
    Json extraCategories = Json::array(); // what the extra listing answers

    CatalogueRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(t("42"));
        QVERIFY(backend.start());
        backend.useAsBackends();
        kv::Service::setToastSink([this](const QString& message) { serviceToasts << message; });
        registry.emplace();
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
        registry->add<kv::ManageMenuProvider>(t("ManageMenuProvider"));

        backend.setAnswer(kMenuMaster + t("QuickAddStoreItem"),
                          Answer::json(kvtest::newApiEnvelope(901)));
        backend.setAnswer(kMenuMaster + t("GetItemDetailsByShopIdMaster"),
                          Answer::json(kvtest::newApiEnvelope(Json::array())));
        backend.setAnswer(kMenuMaster + t("AddUpdateVariant"),
                          Answer::json(kvtest::newApiEnvelope(nullptr)));
        backend.setAnswer(kMenuMaster + t("GetVariantList"),
                          Answer::json(kvtest::newApiEnvelope(Json::array())));
        backend.setAnswer(kMenuMaster + t("AddChoices"),
                          Answer::json(kvtest::newApiEnvelope(nullptr)));
        backend.setAnswer(kBulkEdit + t("GetChoicesWithOption"),
                          Answer::json(kvtest::newApiEnvelope(Json::array())));
        // The extra categories live here: a 200 add keeps the name, the listing answers them.
        backend.setHandler(
            kMenuMaster + t("AddExtraCategory"), [this](const kvtest::RecordedRequest& request) {
                const Json body = Json::parse(request.body.toStdString());
                extraCategories.push_back({{"custom_cat_id", int(extraCategories.size()) + 1},
                                           {"custom_cat_name", body.value("custom_cat_name", "")},
                                           {"status", 1},
                                           {"extraCategoryOptionList", Json::array()}});
                return Answer::json(kvtest::newApiEnvelope(nullptr));
            });
        backend.setHandler(kBulkEdit + t("GetExtraWithOption"), [this](const auto&) {
            return Answer::json(
                kvtest::newApiEnvelope(Json::array({{{"extraCategoryList", extraCategories}}})));
        });
    }
    ~CatalogueRun() {
        kv::Service::setToastSink({});
        registry.reset();
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
    }

    kv::GeneralHelper& helper() { return kv::AppRegistry::get<kv::GeneralHelper>(); }
    kv::ManageMenuProvider& state() { return kv::AppRegistry::get<kv::ManageMenuProvider>(); }

    // The paths asked for, in order, without their base.
    QStringList paths() const {
        QStringList out;
        for (const auto& request : backend.requests()) {
            QString path = request.path;
            path.remove(kMenuMaster).remove(kBulkEdit);
            out << path;
        }
        return out;
    }
    // The body of the n-th request to that endpoint of the catalogue.
    Json body(const QString& endpoint, int n = 0) const {
        QList<kvtest::RecordedRequest> sent = backend.requestsTo(kMenuMaster + endpoint);
        if (sent.isEmpty()) sent = backend.requestsTo(kBulkEdit + endpoint);
        if (n >= sent.size()) return nullptr;
        return Json::parse(sent[n].body.toStdString());
    }
    int sentTo(const QString& endpoint) const {
        return int(backend.requestsTo(kMenuMaster + endpoint).size() +
                   backend.requestsTo(kBulkEdit + endpoint).size());
    }
    // Until every request started so far has its answer.
    bool idle() const {
        return QTest::qWaitFor([] { return kv::httpRequestsInFlight() == 0; }, 15000);
    }

    // The add-item fields as a person fills them.
    void fillItem(const QString& name, const QString& price, const QString& category,
                  std::optional<QString> categoryId = t("7"),
                  const QString& description = QString()) {
        state().itemNameController().setText(name);
        state().priceController().setText(price);
        state().descriptionController().setText(description);
        state().setChosenCategoryName(category);
        state().setChosenCategoryId(categoryId);
    }
};

} // namespace addforms
