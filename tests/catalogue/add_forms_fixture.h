// What the add-form tests add to the catalogue run of the category tests: the add forms'
// endpoints (a quick add answering item 901, variants, choice groups, and extra categories kept
// in memory), the paths and bodies asked for, and the add-item fields filled as a person does.
#pragma once

#include "category_run_fixture.h"
#include "support/requests_answered.h"

#include <QStringList>
#include <QTest>

namespace addforms {

using Json = nlohmann::ordered_json;
using catdlgtest::t;
using kvtest::Answer;

// A map as compact JSON text, keys in their order: compares values and key order at once.
inline QString text(const Json& value) {
    return QString::fromStdString(value.dump());
}

inline const QString kMenuMaster = QStringLiteral("/api/MenuMaster/");
inline const QString kBulkEdit = QStringLiteral("/api/BulkEdit/");

// Run: a catalogue run (catdlgtest::CatalogueRun or its screen run).
template <typename Run> struct AddFormsRun : Run {
    Json extraCategories = Json::array(); // what the extra listing answers

    AddFormsRun() {
        auto& backend = this->backend;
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
        // A 200 add keeps the extra category; the listing answers the ones kept.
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

    kv::ManageMenuProvider& state() { return this->forms(); }

    // The paths asked for, in order, without their base.
    QStringList paths() const {
        QStringList out;
        for (const auto& request : this->backend.requests()) {
            QString path = request.path;
            out << path.remove(kMenuMaster).remove(kBulkEdit);
        }
        return out;
    }
    // The body of the n-th request to that endpoint of the catalogue.
    Json body(const QString& endpoint, int n = 0) const {
        QList<kvtest::RecordedRequest> sent = this->backend.requestsTo(kMenuMaster + endpoint);
        if (sent.isEmpty()) sent = this->backend.requestsTo(kBulkEdit + endpoint);
        if (n >= sent.size()) return nullptr;
        return Json::parse(sent[n].body.toStdString());
    }
    int sentTo(const QString& endpoint) const {
        return int(this->backend.requestsTo(kMenuMaster + endpoint).size() +
                   this->backend.requestsTo(kBulkEdit + endpoint).size());
    }
    // Until every request started so far has its answer.
    bool idle() const { return kvtest::noRequestInFlight(); }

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

using CatalogueRun = AddFormsRun<catdlgtest::CatalogueRun>;

} // namespace addforms
