// Which item sizes carry one tax, without a screen: the list read for the tax and the changes of
// one size or of all sizes, each answered with whether it was carried out.
#pragma once

#include "foundation/async_task.h"

#include <nlohmann/json.hpp>

#include <QObject>
#include <QString>

#include <cstdint>

namespace kv {

class ApplyTaxState : public QObject {
    Q_OBJECT
public:
    using Json = nlohmann::ordered_json;

    ApplyTaxState(std::int64_t taxId, Json taxType, QObject* parent = nullptr);

    std::int64_t taxId() const { return m_taxId; }
    const Json& taxType() const { return m_taxType; }
    // The sizes of the last read: the registered list when it is this tax's, else empty.
    const Json& items() const { return m_items; }

    // Reads the list for this tax on the registered Api. False when the read failed or the
    // registered list is not this tax's: it may have been read for another tax or shop (by
    // another page, or before a change of shop).
    QCoro::Task<bool> fetch();
    // Puts this tax on the size (value true) or takes it off; true when the back end took it.
    QCoro::Task<bool> setOnSize(Json item, bool value);
    // Puts this tax on every size or takes it off every size; true when the back end took it.
    QCoro::Task<bool> changeAll(bool apply);
    // Whether the last read shows the size carrying this tax as value says. A failed add hands
    // back its failure as a text like any message, so only the read after it settles whether
    // the change was made.
    bool shows(const Json& item, bool value) const;

    // A true boolean member of a size ("is_tax", "is_diffrent_tax").
    static bool flag(const Json& item, const char* key);
    // A size carrying the other kind of tax cannot be changed here.
    static bool isLocked(const Json& item) { return flag(item, "is_diffrent_tax"); }

private:
    std::int64_t m_taxId;
    Json m_taxType;
    Json m_items = Json::array();
};

} // namespace kv
