// What the category form and picker tests share: fresh folders and preferences (shop 42), the
// registry with the catalogue state and the add-form state, and a local second back end whose
// category endpoints keep a small shop's categories in memory and record every request.
#pragma once

#include "catalogue/general_helper.h"
#include "catalogue/manage_menu_provider.h"
#include "catalogue/service.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/my_http_overrides.h"
#include "foundation/settings.h"
#include "harness/task_wait.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "support/event_turns.h"
#include "support/requests_answered.h"
#include "support/test_files.h"

#include <QImage>
#include <QStringList>
#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>

namespace catdlgtest {

using Json = nlohmann::ordered_json;
using kvtest::Answer;

using kvtest::t;

inline QString menuMaster(const char* endpoint) {
    return QStringLiteral("/api/MenuMaster/") + QString::fromUtf8(endpoint);
}

inline Json storeCategory(int id, const char* name, int items, const char* picture = "") {
    return {{"id", id},
            {"cate_name", name},
            {"cate_image", picture},
            {"cate_position", id},
            {"item_count", items},
            {"status", 1},
            {"shop_id", 42}};
}

// Three categories, the second with a stored picture.
inline Json threeCategories() {
    return Json::array({storeCategory(11, "Starters", 4),
                        storeCategory(12, "Pizza", 0, "pizza 1.jpg"),
                        storeCategory(13, "Drinks", 12)});
}

struct CatalogueRun {
    kvtest::TestFolders folders;
    std::optional<kv::AppRegistry> registry;
    kvtest::LocalBackend backend;
    Json categories = threeCategories();
    int nextId = 40;
    // What the picture upload answers: its status, and whether a 200 names the stored file.
    int uploadStatus = 200;
    // How long a delete waits before it answers: a test that looks at a confirmation while its
    // delete runs holds the answer back so a quick machine cannot answer before it looks.
    int deleteDelayMs = 0;
    QStringList toasts;

    CatalogueRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(t("42"));
        QVERIFY(backend.start());
        backend.useAsBackends();
        kv::Service::setToastSink([this](const QString& message) { toasts << message; });
        serveCategories();
        registry.emplace();
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
        registry->add<kv::ManageMenuProvider>(t("ManageMenuProvider"));
    }
    ~CatalogueRun() {
        registry.reset();
        kv::Service::setToastSink({});
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
    }

    kv::GeneralHelper& helper() { return kv::AppRegistry::get<kv::GeneralHelper>(); }
    kv::ManageMenuProvider& forms() { return kv::AppRegistry::get<kv::ManageMenuProvider>(); }

    void serveCategories() {
        backend.setHandler(menuMaster("GetCategoryShopWise"), [this](const auto&) {
            return Answer::json(kvtest::newApiEnvelope(categories));
        });
        backend.setHandler(menuMaster("AddStoreCategory"), [this](
                                                               const kvtest::RecordedRequest& r) {
            const Json body = Json::parse(r.body.toStdString(), nullptr, false);
            if (body.contains("id")) {
                for (Json& entry : categories)
                    if (std::to_string(entry["id"].get<int>()) == body["id"].get<std::string>()) {
                        entry["cate_name"] = body["cate_name"];
                        entry["cate_image"] = body["cate_image"];
                    }
                return Answer::json(kvtest::newApiEnvelope(nullptr));
            }
            const int id = nextId++;
            Json added = storeCategory(id, "", 0, "null");
            added["cate_name"] = body["cate_name"];
            categories.push_back(added);
            return Answer::json(kvtest::newApiEnvelope(id));
        });
        backend.setHandler(
            menuMaster("CategoryImageUpload"), [this](const kvtest::RecordedRequest& r) {
                const Json body = Json::parse(r.body.toStdString(), nullptr, false);
                if (uploadStatus != 200)
                    return Answer::json(
                        kvtest::newApiEnvelope(nullptr, false, "Failed", uploadStatus),
                        uploadStatus);
                return Answer::json(
                    kvtest::newApiEnvelope("Category_" + body.value("id", std::string()) + ".jpg"));
            });
        backend.setHandler(menuMaster("DeleteCategory"), [this](const kvtest::RecordedRequest& r) {
            const QString id = r.queryValue(t("CateID"));
            Json kept = Json::array();
            for (const Json& entry : categories)
                if (QString::number(entry["id"].get<int>()) != id) kept.push_back(entry);
            categories = kept;
            return Answer::json(kvtest::newApiEnvelope(nullptr, true, "Category Deleted"))
                .delayed(deleteDelayMs);
        });
    }

    // The catalogue requests so far (not the pictures fetched to be shown), one line each: "GET
    // DeleteCategory?CateID=12" or "POST AddStoreCategory {...}"; a picture's base64 text reads
    // "<base64>".
    QStringList requestLines() const {
        QStringList lines;
        for (const kvtest::RecordedRequest& request : backend.requests()) {
            if (!request.path.startsWith(u"/api/")) continue; // pictures shown
            QString line =
                QString::fromLatin1(request.method) + u' ' + request.path.section(u'/', -1);
            if (!request.rawQuery.isEmpty()) line += u'?' + QString::fromLatin1(request.rawQuery);
            if (!request.body.isEmpty()) {
                Json body = Json::parse(request.body.toStdString(), nullptr, false);
                if (body.is_object() && body.contains("base64Image"))
                    body["base64Image"] = "<base64>";
                line += u' ' + QString::fromStdString(body.dump());
            }
            lines << line;
        }
        return lines;
    }
    // The base64 text of the last picture upload, decoded.
    QByteArray lastUploadedBytes() const {
        const auto uploads = backend.requestsTo(menuMaster("CategoryImageUpload"));
        if (uploads.isEmpty()) return {};
        const Json body = Json::parse(uploads.last().body.toStdString(), nullptr, false);
        return QByteArray::fromBase64(
            QByteArray::fromStdString(body.value("base64Image", std::string())));
    }

    void loadCategories() {
        QVERIFY(kvtest::waitForTask(helper().getCategoryData()).ok());
        backend.clearRequests();
        toasts.clear();
    }

    // A small picture file in the test's folder.
    QString pictureFile(const char* name, QColor colour = QColor(0xF4, 0x8F, 0x3A)) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folders.root() + u'/' + t(name);
        if (!image.save(path)) return {};
        return path;
    }

    // Every request answered before the test ends.
};

} // namespace catdlgtest
