// What the item editor tests share: fresh folders and preferences for shop 42, the catalogue
// state registered as the application registers it, a local back end answering the catalogue
// loads and the item update, and a window with a route stack and toast clocks, holding the
// desktop editor or the phone one.
#pragma once

#include "catalogue/general_helper.h"
#include "catalogue/screens/edit_item.h"
#include "catalogue/screens/edit_item_m.h"
#include "catalogue/service.h"
#include "foundation/app_localizations.h"
#include "foundation/app_pref.h"
#include "foundation/app_registry.h"
#include "foundation/my_http_overrides.h"
#include "foundation/screens/custom_check_box.h"
#include "foundation/screens/custom_form_field.h"
#include "foundation/screens/custom_square_check_box.h"
#include "foundation/screens/platform_toast.h"
#include "foundation/settings.h"
#include "harness/test_folders.h"
#include "local_backend/local_backend.h"
#include "support/event_turns.h"
#include "support/manual_toast_scheduler.h"
#include "support/page_window.h"
#include "support/snapshot/snapshot.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace edititemtest {

using Json = nlohmann::ordered_json;

using kvtest::t;

// A small dish picture: a warm plate on a wooden board.
inline QByteArray pictureBytes() {
    QImage image(320, 220, QImage::Format_RGB32);
    image.fill(QColor(0x8D, 0x5A, 0x3B));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xF5, 0xF0, 0xE6));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(160, 110), 95, 85);
    painter.setBrush(QColor(0xE0, 0x7B, 0x39));
    for (const QPointF& at :
         {QPointF(130, 95), QPointF(180, 90), QPointF(150, 135), QPointF(195, 130)})
        painter.drawRoundedRect(QRectF(at - QPointF(16, 12), QSizeF(32, 24)), 6, 6);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline Json option(int id, const char* name, int status) {
    return {{"ingredient_id", id},
            {"ingredient_name", name},
            {"status", status},
            {"is_veg", 1},
            {"is_size", 0},
            {"price", 20},
            {"extraCategoryOptionSizeList", Json::array()}};
}

// Two sizes, two choice groups and one extra category of three options (Olives off).
struct Shop {
    Json variants = Json::array({{{"id", 11}, {"size_name", "Regular"}, {"status", 1}},
                                 {{"id", 12}, {"size_name", "Large"}, {"status", 1}}});
    Json choices = Json::array(
        {{{"preference_id", 5},
          {"preference_name", "Spice Level"},
          {"is_active", 1},
          {"choice_options_list",
           Json::array({{{"preference_option_id", 51}, {"option_name", "Mild"}},
                        {{"preference_option_id", 52}, {"option_name", "Hot"}}})}},
         {{"preference_id", 6},
          {"preference_name", "Sauce"},
          {"is_active", 1},
          {"choice_options_list",
           Json::array({{{"preference_option_id", 61}, {"option_name", "Mint"}},
                        {{"preference_option_id", 62}, {"option_name", "Tamarind"}}})}}});
    Json extras = Json::array(
        {{{"custom_cat_id", 70},
          {"custom_cat_name", "Toppings"},
          {"status", 1},
          {"extraCategoryOptionList",
           Json::array({option(7, "Cheese", 1), option(8, "Olives", 0), option(9, "Onion", 1)})}}});
    // Paneer Tikka at 120, sold Regular at 150, Sauce mandatory; Toppings assigned with Cheese.
    Json item = {
        {"item_Name", "Paneer Tikka"},
        {"description", "Smoky cottage cheese"},
        {"price", 120},
        {"item_Image", ""},
        {"is_Veg", "1"},
        {"non_Veg_Type", "0"},
        {"foodItemSizeList",
         Json::array({{{"size_id", 11}, {"size_name", "Regular"}, {"net_Price", 150}}})},
        {"foodItemChoicesList",
         Json::array({{{"preference_id", 6}, {"is_mandatory", 1}, {"preference_max_list", 0}}})},
        {"foodItemExtraList", Json::array({{{"custom_cat_id", 70},
                                            {"is_mandatory", 0},
                                            {"selection_type", 1},
                                            {"min_value", 1},
                                            {"max_value", 2},
                                            {"extra_ingredient_list",
                                             Json::array({{{"ingredient_name", "Cheese"}}})}}})}};
};

struct EditItemRun {
    kvtest::TestFolders folders;
    kvtest::LocalBackend backend;
    Shop shop;
    std::optional<kv::AppRegistry> registry;
    kvtest::PageWindow window; // its toasts are the red failure banners
    QWidget* base = nullptr;
    QPointer<kv::EditItem> editor;
    QString categoryName = t("Starters"); // the name the editor is opened with
    kvtest::ManualToastScheduler* toastClock = new kvtest::ManualToastScheduler;
    bool clockHanded = false;
    QStringList toasts;  // short toasts, the request layer's and the editor's
    QStringList banners; // the red failure banners shown up to the last takeToasts()

    EditItemRun() {
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QVERIFY(kv::AppPref::init());
        kv::AppPref::setShopId(t("42"));
        QVERIFY(backend.start());
        backend.useAsBackends();
        kv::Service::setToastSink([this](const QString& message) { toasts << message; });
        answerShop();
        registry.emplace();
        registry->add<kv::GeneralHelper>(t("GeneralHelper"));
    }
    ~EditItemRun() {
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        if (!clockHanded) delete toastClock;
        window.close();
        registry.reset();
        kv::Service::setToastSink({});
        kv::Settings::clearOverrides();
        kv::AppPref::resetForTests();
        kv::AppLocalizations::setCurrentLocale(u"en");
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    kv::GeneralHelper& helper() { return kv::AppRegistry::get<kv::GeneralHelper>(); }

    // The loads answer from the shop; the item update and the listings answer success.
    void answerShop() {
        backend.setHandler(t("/api/MenuMaster/GetVariantList"), [this](const auto&) {
            return kvtest::Answer::json(kvtest::newApiEnvelope(shop.variants));
        });
        backend.setHandler(t("/api/BulkEdit/GetChoicesWithOption"), [this](const auto&) {
            return kvtest::Answer::json(
                kvtest::newApiEnvelope(Json::array({{{"choices_list", shop.choices}}})));
        });
        backend.setHandler(t("/api/BulkEdit/GetExtraWithOption"), [this](const auto&) {
            return kvtest::Answer::json(
                kvtest::newApiEnvelope(Json::array({{{"extraCategoryList", shop.extras}}})));
        });
        backend.setHandler(t("/api/MenuMaster/GetItemDetailsByItemId"), [this](const auto&) {
            return kvtest::Answer::json(kvtest::newApiEnvelope(shop.item));
        });
        backend.setAnswer(t("/api/MenuMaster/EditStoreItem"),
                          kvtest::Answer::json(kvtest::newApiEnvelope("501")));
        backend.setAnswer(t("/api/MenuMaster/GetItemDetailsByShopIdMaster"),
                          kvtest::Answer::json(kvtest::newApiEnvelope(Json::array())));
        // The option switch flips the option in the shop, as the back end does.
        backend.setHandler(t("/api/MenuMaster/ChangeStoreItemExtraCategoryOptionStatus"),
                           [this](const kvtest::RecordedRequest& request) {
                               const QString id = request.queryValue(t("extra_option_id"));
                               const int status = request.queryValue(t("status")).toInt();
                               for (Json& category : shop.extras)
                                   for (Json& entry : category["extraCategoryOptionList"])
                                       if (QString::number(entry["ingredient_id"].get<int>()) == id)
                                           entry["status"] = status;
                               return kvtest::Answer::json(kvtest::newApiEnvelope(nullptr));
                           });
    }

    // A window with a route stack, a white page, and the editor pushed over it as a page.
    void open(QSize size = kvtest::desktopWindow, Qt::LayoutDirection direction = Qt::LeftToRight,
              bool phone = false) {
        kv::Navigator* navigator = window.build();
        base = new QWidget;
        base->setObjectName(t("itemList"));
        navigator->push(base);
        window.stage(size, direction);
        window.addToasts();
        auto* platform =
            PlatformToast::install(window.widget(), std::unique_ptr<ToastScheduler>(toastClock));
        QObject::connect(&platform->queue(), &ToastQueue::shown, platform,
                         [this](const ToastRequest& request) { toasts << request.message; });
        clockHanded = true;
        window.widget()->activateWindow();
        editor = phone ? new kv::EditItemM(t("501"), categoryName, t("3"))
                       : new kv::EditItem(t("501"), categoryName, t("3"));
        navigator->push(editor);
        settle();
    }
    // The phone page; in Arabic for right to left, as the application lays it out.
    void openPhone(Qt::LayoutDirection direction = Qt::LeftToRight,
                   QSize size = kvtest::phoneWindow) {
        if (direction == Qt::RightToLeft) kv::AppLocalizations::setCurrentLocale(u"ar");
        QApplication::setLayoutDirection(direction);
        open(size, direction, true);
    }

    // Lets requests and redraws run until the editor is ready.
    void waitReady() {
        QTRY_VERIFY(editor && !editor->isLoading());
        QTRY_COMPARE(kv::httpRequestsInFlight(), 0);
        settle();
    }
    void settle() { kvtest::settle(3); }
    QStringList takeToasts() {
        toastClock->advance(60000);
        for (const ToastRequest& request : window.takeToasts())
            banners << request.message;
        const QStringList out = toasts;
        toasts.clear();
        return out;
    }
    // The n-th item update, as sent; null when there is none.
    Json sentEdit(int n = 0) const {
        const auto sent = backend.requestsTo(t("/api/MenuMaster/EditStoreItem"));
        if (n >= sent.size()) return nullptr;
        return Json::parse(sent.at(n).body.toStdString(), nullptr, false);
    }
    QStringList paths() const {
        QStringList out;
        for (const auto& request : backend.requests())
            out << request.path;
        return out;
    }

    template <typename T = QWidget> T* shown(const QString& name) const {
        return window.shown<T>(name);
    }
    void click(const QString& name) {
        QWidget* target = shown(name);
        QVERIFY2(target, qPrintable(name));
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        settle();
    }
};

// What a field shows: a kit field's text or a plain line's.
inline QString fieldText(EditItemRun& run, const QString& name) {
    if (auto* field = run.shown<CustomFormField>(name)) return field->text();
    if (auto* line = run.shown<QLineEdit>(name)) return line->text();
    return t("<none>");
}

// Types over a field's whole text as a person does.
inline void retype(EditItemRun& run, const QString& name, const QString& text) {
    QLineEdit* line = nullptr;
    if (auto* field = run.shown<CustomFormField>(name))
        line = field->lineEdit();
    else
        line = run.shown<QLineEdit>(name);
    QVERIFY2(line, qPrintable(name));
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
    run.settle();
}

inline bool ticked(EditItemRun& run, const QString& name) {
    if (auto* box = run.shown<CustomCheckBox>(name)) return box->value();
    if (auto* box = run.shown<CustomSquareCheckBox>(name)) return box->value();
    return false;
}

} // namespace edititemtest
