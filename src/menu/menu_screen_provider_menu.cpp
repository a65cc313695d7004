// The menu download, the offline menu, category selection, the shop details and the logo.
#include "menu/menu_screen_provider.h"

#include "foundation/answer_bound.h"
#include "foundation/app_pref.h"
#include "foundation/backend_urls.h"
#include "foundation/boxes.h"
#include "foundation/my_http_overrides.h"
#include "foundation/precise_pause.h"
#include "foundation/worker_thread.h"
#include "menu/json_tree_reader.h"
#include "menu/menu_answer.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <system_error>

namespace kv {

using Json = nlohmann::ordered_json;

namespace {

// Menus up to this size get the pseudo-category "All Items" in front.
constexpr std::size_t kAllItemsLimit = 50;

// The menu's JSON is read this much at a time, the event loop turning between slices: a slice
// takes a few milliseconds, so the window keeps answering while a large menu is decoded.
constexpr std::size_t kMenuSliceBytes = 512 * 1024;

QUrl menuAddress(const QString& shopId) {
    return BackendUrls::address(Backend::First,
                                QStringLiteral("/api/KavrelloWD/GetRestaurantMenuForPOS"),
                                {{QStringLiteral("shop_id"), shopId}});
}

} // namespace

QCoro::Task<Status> storeOfflineMenu(TypedBox<OfflineMenuDataModel>& box,
                                     std::shared_ptr<OfflineMenuDataModel> record) {
    QPointer<Box> raw = box.box();
    auto put = box.putAsync(BoxKey(Boxes::offlineMenuKey()), std::move(record));
    if (const Status stored = co_await std::move(put); !stored) co_return stored;
    // The box holds one record that every download replaces; left alone, each opening would
    // check every menu ever downloaded. The record is stored either way, so a failed compaction
    // only costs time at the next opening.
    if (raw && raw->isOpen() && raw->supersededCount() > 0) {
        auto compaction = raw->compactAsync();
        if (const Status compacted = co_await std::move(compaction); !compacted)
            qWarning().noquote() << compacted.errorMessage();
    }
    co_return Status::success();
}

namespace {

// "All Items" copies every item of the menu once; the loop turns after each this many.
constexpr std::size_t kAllItemsSlice = 2000;

// The pseudo-category "All Items" of MenuCategory::buildAllItems, its copy made in slices with
// the event loop turning between them. Nothing else holds `categoryList` meanwhile.
QCoro::Task<Json> allItemsInSlices(const Json& categoryList) {
    std::size_t count = 0;
    for (const auto& category : categoryList)
        count += category.at("ItemListWidget").size();
    Json items(Json::value_t::array);
    auto& copies = items.get_ref<Json::array_t&>();
    copies.reserve(count);
    std::size_t sinceTurn = 0;
    for (const auto& category : categoryList) {
        for (const auto& item : category.at("ItemListWidget")) {
            copies.push_back(item);
            if (++sinceTurn == kAllItemsSlice) {
                sinceTurn = 0;
                co_await pauseFor(std::chrono::milliseconds(0));
            }
        }
    }
    co_return MenuCategory::allItemsOf(std::move(items));
}

} // namespace

const Json& MenuScreenProvider::categoryListJson() const {
    static const Json empty = Json::array();
    return m_menuJson ? *m_menuJson : empty;
}

MenuCategory MenuScreenProvider::selectedCategory() const {
    if (m_selectedCategoryIndex < 0 || m_selectedCategoryIndex >= m_categoryList.size()) return {};
    return m_categoryList[m_selectedCategoryIndex];
}

void MenuScreenProvider::selectCategory(int index) {
    m_selectedCategoryIndex = index;
    m_categoryItemList = selectedCategory().itemListWidget();
}

const QList<std::optional<QString>>& MenuScreenProvider::categoryItemCodes() const {
    auto& codes = m_searchText[m_selectedCategoryIndex].codes;
    if (!codes) {
        codes.emplace();
        codes->reserve(m_categoryItemList.size());
        for (const auto& item : m_categoryItemList) {
            auto code = item.itemCode();
            if (code) code = code->toLower();
            codes->push_back(std::move(code));
        }
    }
    return *codes;
}

const QStringList& MenuScreenProvider::categoryItemNamesLowered() const {
    auto& names = m_searchText[m_selectedCategoryIndex].names;
    if (!names) {
        names.emplace();
        names->reserve(m_categoryItemList.size());
        for (const auto& item : m_categoryItemList)
            names->push_back(item.itemName().toLower());
    }
    return *names;
}

void MenuScreenProvider::setMenu(MenuJsonView::Node categoryList, int selectedIndex) {
    m_menuJson = std::move(categoryList);
    m_categoryList = menuCategoriesOf(m_menuJson);
    m_searchText.clear();
    selectCategory(selectedIndex);
}

QCoro::Task<Status> MenuScreenProvider::getRestaurantMenu(QString shopId) {
    // A failed download puts this menu back, so the screens never stay on an empty one.
    MenuJsonView::Node previousMenu = m_menuJson;
    const int previousIndex = m_selectedCategoryIndex;

    m_isMenuLoading = true;
    m_menuJson.reset();
    m_categoryList.clear();
    emit changed();

    const QUrl url = menuAddress(shopId);
    qDebug().noquote() << diagnosticPath(url);
    QPointer<MenuScreenProvider> self(this);
    auto answer = co_await httpGet(url, AnswerBounds::menu, AnswerText::Skipped);
    if (!self) co_return Error{QStringLiteral("the order hub is gone")};

    auto restore = [&](const Error& error) -> Status {
        setMenu(previousMenu, previousIndex);
        m_isMenuLoading = false;
        emit changed();
        return error;
    };
    if (!answer) {
        qDebug().noquote() << QStringLiteral("Error: ") + answer.errorMessage();
        co_return restore(answer.error());
    }
    // The envelope around the menu's text is as long as the menu: it is read on a worker.
    std::function<Result<std::string>()> readDataText = [body = std::move(answer->body),
                                                         contentType = answer->contentType] {
        const QByteArray utf8 = decodeResponseUtf8(body, contentType);
        return menuDataTextOf(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    };
    auto reading = onWorkerThread(std::move(readDataText));
    auto dataText = co_await std::move(reading);
    if (!self) co_return Error{QStringLiteral("the order hub is gone")};
    if (!dataText) {
        qDebug().noquote() << QStringLiteral("Error: ") + dataText.errorMessage();
        co_return restore(dataText.error());
    }
    // The menu's own JSON, tens of megabytes for a large shop, read in slices.
    Result<Json> decoded = Json();
    {
        JsonTreeReader reader(*dataText);
        JsonTreeReader::Step step = reader.readSome(kMenuSliceBytes);
        while (step == JsonTreeReader::Step::More) {
            co_await pauseFor(std::chrono::milliseconds(0));
            if (!self) co_return Error{QStringLiteral("the order hub is gone")};
            step = reader.readSome(kMenuSliceBytes);
        }
        decoded = step == JsonTreeReader::Step::Done ? menuCategoryListOf(reader.take())
                                                     : Result<Json>(menuDataRefused(*dataText));
    }
    dataText = std::string();
    if (!decoded) {
        qDebug().noquote() << QStringLiteral("Error: ") + decoded.errorMessage();
        co_return restore(decoded.error());
    }
    Json list = std::move(decoded.value());
    const std::size_t count = list.size();
    qDebug().noquote() << QStringLiteral("Count : %1").arg(count);
    if (count >= 1 && count <= kAllItemsLimit) {
        auto building = allItemsInSlices(list);
        Json allItems = co_await std::move(building);
        if (!self) co_return Error{QStringLiteral("the order hub is gone")};
        // Into the array itself: the JSON library's insert copies even a value moved into it.
        auto& categories = list.get_ref<Json::array_t&>();
        categories.insert(categories.begin(), std::move(allItems));
    }
    qDebug().noquote() << QStringLiteral("Categories data = %1 categories").arg(list.size());

    // The record's write takes long for a large menu: the loop turns before it, so the two long
    // steps do not add up to one stop.
    co_await pauseFor(std::chrono::milliseconds(0));
    if (!self) co_return Error{QStringLiteral("the order hub is gone")};

    // The view shares the stored record's list, so the menu is held once.
    auto record = std::make_shared<OfflineMenuDataModel>();
    record->menuCategoryList = std::move(list);
    setMenu(MenuJsonView::Node(record, &record->menuCategoryList), 0);

    // The shop's own currency comes with the shop details; keep it when one is stored.
    const auto currency = AppPref::getShopCurrency();
    if (AppPref::isAbsent(currency) || currency->isEmpty())
        AppPref::setShopCurrency(QStringLiteral("Rs."));
    m_isMenuLoading = false;

    // The list is read by the screens while the record is written: neither changes it.
    auto storing = storeOfflineMenu(m_menuBox, std::move(record));
    const Status stored = co_await std::move(storing);
    if (!self) co_return Error{QStringLiteral("the order hub is gone")};
    emit changed();
    if (!stored) {
        qDebug().noquote() << QStringLiteral("Error: the menu was not stored: ") +
                                  stored.errorMessage();
        co_return stored;
    }
    releaseFormerMenu(std::move(previousMenu));
    co_return Status::success();
}

void MenuScreenProvider::releaseFormerMenu(MenuJsonView::Node former) {
    // Only the last holder may hand it over: views of it still shown keep it on this thread.
    if (former.use_count() != 1) return;
    if (m_formerMenuRelease.joinable()) m_formerMenuRelease.join();
    try {
        m_formerMenuRelease = std::thread([menu = std::move(former)]() mutable { menu.reset(); });
    } catch (const std::system_error&) {
        // No thread to be had: it is freed here, as before.
    }
}

void MenuScreenProvider::getRestaurantMenuFromDatabase() {
    const auto record = m_menuBox.get(BoxKey(Boxes::offlineMenuKey()));
    if (record && record->menuCategoryList.is_array())
        setMenu(MenuJsonView::Node(record, &record->menuCategoryList), 0);
    else
        setMenu({}, 0);
    emit changed();
}

void MenuScreenProvider::getCategoryItemsList(int index) {
    if (index < 0 || index >= m_categoryList.size()) return;
    selectCategory(index);
    m_shownItemList = m_categoryItemList;
    qDebug().noquote() << QStringLiteral("Found Items : %1").arg(m_categoryItemList.size());
    emit changed();
}

QCoro::Task<Status> MenuScreenProvider::getRestaurantDetails() {
    emit changed();
    const QUrl url = BackendUrls::address(
        Backend::First, QStringLiteral("/api/KavrelloWD/GetShopDetailsWDRMS"),
        {{QStringLiteral("shopId"), AppPref::textOrNull(AppPref::getShopId())}});
    qDebug().noquote() << diagnosticPath(url);
    QPointer<MenuScreenProvider> self(this);
    auto answer = co_await httpGet(url);
    if (!self) co_return Error{QStringLiteral("the order hub is gone")};
    if (!answer) {
        qDebug().noquote() << QStringLiteral("Error: ") + answer.errorMessage();
        co_return answer.error();
    }
    auto details = ShopDetails::fromAnswerText(answer->text);
    if (!details) {
        qDebug().noquote() << QStringLiteral("Error: ") + details.errorMessage();
        co_return details.error();
    }
    const ShopDetails& shop = details.value();
    // The record holds the owner's contacts: the diagnostic names its keys only.
    QStringList keys;
    for (const auto& [key, value] : shop.json().items())
        keys.push_back(QString::fromStdString(key));
    qDebug().noquote() << QStringLiteral("response Restaurent Details :") << keys.join(u',');

    // An absent or null text leaves the preference as it was instead of ending the request.
    const auto write = [](const std::optional<QString>& value, bool (*setter)(const QString&)) {
        if (value) setter(*value);
    };
    write(shop.shopName(), &AppPref::setShopName);
    write(shop.currencySymbol(), &AppPref::setShopCurrency);
    write(shop.websitename(), &AppPref::setShopWebsite);
    write(shop.shopAddress(), &AppPref::setShopAddress);
    write(shop.shopOwenerEmail(), &AppPref::setShopEmail);
    write(shop.mobileNo(), &AppPref::setShopPhoneNo);
    AppPref::setShortCodeSearchType(shop.itemCodeType());
    AppPref::setShopCountryCode(getCountryCode(shop.countryCode()));

    const auto logo = shop.shopLogo();
    if (logo && !logo->isEmpty()) {
        const auto base = BackendUrls::baseAddress(Backend::First);
        if (base) {
            // The file name is one path segment, whatever characters it holds.
            const QString address = base.value() + QStringLiteral("/LogoImages/") +
                                    QString::fromLatin1(QUrl::toPercentEncoding(*logo));
            qDebug().noquote() << QStringLiteral("ShopLogoUrl = ") + address;
            // Runs on after this request has completed; the logo arrives later.
            [](QPointer<MenuScreenProvider> hub, QString url) -> QCoro::Task<void> {
                if (!hub) co_return;
                auto fetched = co_await hub->convertNetworkImageToBytes(url);
                Q_UNUSED(fetched);
            }(self, address);
        }
    }
    co_return Status::success();
}

QCoro::Task<Result<QByteArray>> MenuScreenProvider::convertNetworkImageToBytes(QString url) {
    QPointer<MenuScreenProvider> self(this);
    const auto bytes = co_await getBytesFromUrl(url);
    if (!bytes) {
        if (self) emit self->shopLogoFetched(false);
        co_return Error{QStringLiteral("the shop logo could not be loaded")};
    }
    auto box = Boxes::getShopLogo();
    if (!box) {
        if (self) emit self->shopLogoFetched(false);
        co_return box.error();
    }
    auto logo = std::make_shared<ShopLogo>();
    logo->logoBytes = *bytes;
    auto added = box.value().add(logo);
    if (!added) {
        if (self) emit self->shopLogoFetched(false);
        co_return added.error();
    }
    if (self) emit self->shopLogoFetched(true);
    co_return *bytes;
}

QCoro::Task<std::optional<QByteArray>> MenuScreenProvider::getBytesFromUrl(QString url) {
    const QUrl address(url);
    auto answer = co_await httpGet(address, AnswerBounds::picture);
    if (!answer) {
        qDebug().noquote() << QStringLiteral("Error loading image: ") + answer.errorMessage();
        co_return std::nullopt;
    }
    if (answer->statusCode != 200) {
        qDebug().noquote() << QStringLiteral("Failed to load image: %1").arg(answer->statusCode);
        co_return std::nullopt;
    }
    co_return answer->body;
}

} // namespace kv
