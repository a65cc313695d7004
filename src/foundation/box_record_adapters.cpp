/*
 * Converts box records to payload bytes and back, one adapter class per record type. A payload is
 * a count byte, then that many pairs of an index byte and a value. Each write() puts out the count
 * and the fields in index order; each read() takes a record from target(), walks the pairs with
 * FieldGather, skips indexes it does not know and ends with finish(), which rejects a payload
 * lacking a required field. Count, indexes and shapes are spelled out on both sides, so a type's
 * write() and read() have to change together.
 */
#include "foundation/box_record_adapters.h"

#include "foundation/box_value_codec.h"
#include "foundation/secret_protection.h"

#include <QDebug>

#include <initializer_list>

namespace kv {

namespace {

using Fit = BoxBinaryReader::Fit;
using nlohmann::ordered_json;

using Shape = BoxJsonShape;

const char* shapeName(Shape shape) {
    switch (shape) {
    case Shape::Any:
        return "value";
    case Shape::List:
        return "list";
    case Shape::Map:
        return "map";
    case Shape::TextMap:
        return "text map";
    case Shape::TextMapList:
        return "list of text maps";
    }
    // Reached only for a value outside the enumerators. With no default label, a compiler can warn
    // when a new shape is not handled above.
    return "";
}

// ---- reading ----

Fit readShaped(BoxBinaryReader& reader, ordered_json& out, Shape shape) {
    return reader.readJson(out, shape);
}

// Accepts whatever kind of value is stored, so the result is Broken only when the bytes themselves
// cannot be read.
Fit readAny(BoxBinaryReader& reader, BoxValue& out) {
    return reader.readValue(out) ? Fit::Ok : Fit::Broken;
}

// The stored value is consumed first, so the reader stands at the next pair whatever follows. Any
// readable value gives Ok: another kind than text, an empty text or a text that will not decrypt
// leaves the password empty, and the rest of the login still loads.
Fit readPassword(BoxBinaryReader& reader, QString& out) {
    BoxValue stored;
    if (!reader.readValue(stored)) return Fit::Broken;
    // Validation ends before unprotect(), so checking a box decrypts no password and logs no
    // warning.
    if (reader.validateOnly()) return Fit::Ok;
    // Cleared before the early return below, so that of two pairs for the same index the later one
    // wins even when it is not text.
    out.clear();
    if (!stored.isText() || stored.toText().isEmpty()) return Fit::Ok;
    auto clear = SecretProtection::unprotect(stored.toText());
    if (clear)
        out = clear.value();
    else
        qWarning().noquote() << QStringLiteral(
            "A remembered login password could not be decrypted; it reads as empty.");
    return Fit::Ok;
}

// One field that finish() insists on. `name` and `kind` only fill the error text; whether the
// value had the right kind was settled by the Fit given to note().
struct Required {
    int index;
    const char* name;
    const char* kind;
};

// Gathers the index/value pairs of one payload: a later pair for the same index wins and an
// index the type does not know is skipped.
class FieldGather {
public:
    // If the count cannot be read, m_left stays 0: next() returns false at once and finish() is
    // left to report the reader's error.
    explicit FieldGather(BoxBinaryReader& reader) : m_reader(reader) {
        std::uint8_t count;
        if (m_reader.readU8(count)) m_left = count;
    }

    // Gives the index of the next pair and leaves the reader on its value. The caller must then
    // consume exactly that one value, by a read or by skip(); otherwise the next index byte would
    // be taken from the wrong place.
    bool next(int& index) {
        // After a failed read the position can no longer be relied on, so the walk ends even with
        // pairs left.
        if (m_left == 0 || m_reader.failed()) return false;
        --m_left;
        std::uint8_t i;
        if (!m_reader.readU8(i)) return false;
        // Comes from one byte, hence 0 to 255, which keeps note() inside the 256 entries of
        // m_fits.
        index = i;
        return true;
    }
    // Overwrites what an earlier pair for the index left. Where index 0 must be a list, a list
    // followed by a text at index 0 ends as not Ok, and finish() reports the field.
    void note(int index, Fit fit) {
        m_fits[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(1 + int(fit));
    }
    // The result can be dropped because a failure stays on the reader, where next() and finish()
    // look for it.
    void skip() { (void)m_reader.skipValue(); }

    Status finish(const char* type, std::initializer_list<Required> required) const {
        // Comes first, since a payload that breaks off also leaves later fields unmet, and the
        // reader's message is closer to the cause.
        if (m_reader.failed()) return Error{m_reader.errorMessage()};
        for (const auto& field : required) {
            // An index never met holds 0 and one of the wrong kind holds another Fit, so this one
            // comparison catches both.
            if (m_fits[static_cast<std::size_t>(field.index)] != 1 + int(Fit::Ok))
                return Error{QStringLiteral("%1 field %2 (%3) is missing or not a %4")
                                 .arg(QLatin1String(type))
                                 .arg(field.index)
                                 .arg(QLatin1String(field.name), QLatin1String(field.kind))};
        }
        return {};
    }

private:
    BoxBinaryReader& m_reader;
    // Pairs announced by the count byte that next() has not yet handed out.
    int m_left = 0;
    // 0 for a field not met, else 1 + its Fit; kept small, as every record read clears it.
    std::array<std::uint8_t, 256> m_fits{};
};

// The record a read fills. A validating read assigns nothing, so it gets a shared scratch
// object instead of a fresh one: opening a box then allocates no records at all.
template <typename T> std::shared_ptr<T> target(const BoxBinaryReader& reader) {
    if (reader.validateOnly()) {
        // One per thread, since opening may validate on several.
        thread_local T scratch;
        // The aliasing constructor with an empty owner gives a pointer that is not null yet owns
        // nothing, so dropping it never deletes `scratch`. Each validating read of T on this
        // thread returns this same object, so the result must not be kept as a record.
        return std::shared_ptr<T>(std::shared_ptr<T>(), &scratch);
    }
    // A decoding read hands its record to the caller, so each one needs an object of its own.
    return std::make_shared<T>();
}

// ---- writing ----

template <typename T> const T* recordOf(const BoxRecord& record) {
    // The pointer form of the cast gives null for another type instead of throwing; the write()
    // methods test for that before their first byte goes out.
    return dynamic_cast<const T*>(&record);
}

Error notOfType(const char* type) {
    return Error{QStringLiteral("the record given to the %1 adapter is of another type")
                     .arg(QLatin1String(type))};
}

// When the shape is refused, this field's index byte has not been written, but the count and the
// earlier fields stay in the writer; nothing here takes them back.
Status writeShaped(BoxBinaryWriter& writer, int index, const ordered_json& value, Shape shape,
                   const char* type, const char* name) {
    // Checked here, since a record written in a shape its reader refuses would keep its box
    // from opening at the next start.
    if (!boxJsonFits(value, shape))
        return Error{QStringLiteral("%1 field %2 (%3) must be a %4")
                         .arg(QLatin1String(type))
                         .arg(index)
                         .arg(QLatin1String(name), QLatin1String(shapeName(shape)))};
    // The index has to lie in 0 to 255, as the cast would turn 256 into 0.
    writer.writeU8(static_cast<std::uint8_t>(index));
    return writer.writeJson(value);
}

Status writeText(BoxBinaryWriter& writer, int index, const QString& text) {
    writer.writeU8(static_cast<std::uint8_t>(index));
    return writer.writeText(text);
}

void writeFlag(BoxBinaryWriter& writer, int index, bool flag) {
    writer.writeU8(static_cast<std::uint8_t>(index));
    writer.writeFlag(flag);
}

Status writeAny(BoxBinaryWriter& writer, int index, const BoxValue& value) {
    writer.writeU8(static_cast<std::uint8_t>(index));
    return writer.writeValue(value);
}

Status writePassword(BoxBinaryWriter& writer, int index, const QString& password) {
    // Protected before the index byte is written, so a failure here leaves no half pair behind.
    // There is no fallback to the clear text: the error is returned instead.
    auto protectedText = SecretProtection::protect(password);
    if (!protectedText)
        return Error{QStringLiteral("a remembered password could not be protected: %1")
                         .arg(protectedText.errorMessage())};
    return writeText(writer, index, protectedText.value());
}

// Runs the writes in order and stops at the first error.
Status all(std::initializer_list<Status> steps) {
    // The elements of a braced list are evaluated left to right before the call, so all the writes
    // have run, in index order, by the time this loop picks the first error. A write later in the
    // list still adds its bytes after an earlier one failed.
    for (const auto& s : steps)
        if (!s) return s;
    return {};
}

} // namespace

// ---- type 0 ----

Status OfflineMenuDataModelAdapter::write(BoxBinaryWriter& w, const BoxRecord& record) const {
    constexpr const char* type = "OfflineMenuDataModel";
    const auto* r = recordOf<OfflineMenuDataModel>(record);
    if (!r) return notOfType(type);
    // Counts the pairs that follow, not bytes; the reader takes no more pairs than this.
    w.writeU8(1);
    return writeShaped(w, 0, r->menuCategoryList, Shape::List, type, "menuCategoryList");
}

Result<std::shared_ptr<BoxRecord>>
OfflineMenuDataModelAdapter::read(BoxBinaryReader& reader) const {
    auto r = target<OfflineMenuDataModel>(reader);
    FieldGather g(reader);
    int i;
    // Fields are told apart by index and not by position, so the pairs may come in any order.
    while (g.next(i)) {
        if (i == 0)
            g.note(i, readShaped(reader, r->menuCategoryList, Shape::List));
        else
            g.skip();
    }
    if (auto s = g.finish("OfflineMenuDataModel", {{0, "menuCategoryList", "list"}}); !s)
        return s.error();
    return std::shared_ptr<BoxRecord>(r);
}

// ---- type 1 ----

Status OfflineStaffDetailsAdapter::write(BoxBinaryWriter& w, const BoxRecord& record) const {
    const auto* r = recordOf<OfflineStaffDetails>(record);
    if (!r) return notOfType("OfflineStaffDetails");
    w.writeU8(7);
    // All seven fields are free values, so the index doubles as the position in `fields`. The 7
    // appears in the count, in this loop and in the test in read(), and the three have to agree.
    for (int i = 0; i < 7; ++i)
        if (auto s = writeAny(w, i, r->fields[static_cast<std::size_t>(i)]); !s) return s;
    return {};
}

Result<std::shared_ptr<BoxRecord>> OfflineStaffDetailsAdapter::read(BoxBinaryReader& reader) const {
    auto r = target<OfflineStaffDetails>(reader);
    FieldGather g(reader);
    int i;
    while (g.next(i)) {
        // Guards the array access as well, since i can be as high as 255.
        if (i < 7)
            g.note(i, readAny(reader, r->fields[static_cast<std::size_t>(i)]));
        else
            g.skip();
    }
    // Nothing is required: a payload with count 0 loads as a record at its defaults, and only a
    // failure of the reader is an error.
    if (auto s = g.finish("OfflineStaffDetails", {}); !s) return s.error();
    return std::shared_ptr<BoxRecord>(r);
}

// ---- type 2 ----

Status OfflineActiveOrderListModelAdapter::write(BoxBinaryWriter& w,
                                                 const BoxRecord& record) const {
    constexpr const char* type = "OfflineActiveOrderListModel";
    const auto* r = recordOf<OfflineActiveOrderListModel>(record);
    if (!r) return notOfType(type);
    // Four shaped fields, a text, a flag and four more texts. With 9 here the reader would stop
    // after index 8, and finish() would refuse the record because field 9 was never met.
    w.writeU8(10);
    if (auto s = writeShaped(w, 0, r->kotList, Shape::TextMapList, type, "kotList"); !s) return s;
    if (auto s = writeShaped(w, 1, r->customerDetails, Shape::TextMap, type, "customerDetails"); !s)
        return s;
    if (auto s = writeShaped(w, 2, r->orderTaxList, Shape::List, type, "orderTaxList"); !s)
        return s;
    if (auto s = writeShaped(w, 3, r->orderDetails, Shape::Map, type, "orderDetails"); !s) return s;
    if (auto s = writeText(w, 4, r->runningSubtotal); !s) return s;
    writeFlag(w, 5, r->isSettled);
    return all({writeText(w, 6, r->orderNumber), writeText(w, 7, r->firstKotId),
                writeText(w, 8, r->orderShopId), writeText(w, 9, r->orderUserName)});
}

Result<std::shared_ptr<BoxRecord>>
OfflineActiveOrderListModelAdapter::read(BoxBinaryReader& reader) const {
    auto r = target<OfflineActiveOrderListModel>(reader);
    FieldGather g(reader);
    int i;
    while (g.next(i)) {
        switch (i) {
        case 0:
            g.note(i, readShaped(reader, r->kotList, Shape::TextMapList));
            break;
        case 1:
            g.note(i, readShaped(reader, r->customerDetails, Shape::TextMap));
            break;
        case 2:
            g.note(i, readShaped(reader, r->orderTaxList, Shape::List));
            break;
        case 3:
            g.note(i, readShaped(reader, r->orderDetails, Shape::Map));
            break;
        case 4:
            g.note(i, reader.readText(r->runningSubtotal));
            break;
        case 5:
            g.note(i, reader.readFlag(r->isSettled));
            break;
        case 6:
            g.note(i, reader.readText(r->orderNumber));
            break;
        case 7:
            g.note(i, reader.readText(r->firstKotId));
            break;
        case 8:
            g.note(i, reader.readText(r->orderShopId));
            break;
        case 9:
            g.note(i, reader.readText(r->orderUserName));
            break;
        default:
            g.skip();
        }
    }
    // All ten fields are required. The kinds named here are only message text, so when a case
    // above reads another kind its entry has to be changed by hand.
    if (auto s = g.finish("OfflineActiveOrderListModel", {{0, "kotList", "list of text maps"},
                                                          {1, "customerDetails", "text map"},
                                                          {2, "orderTaxList", "list"},
                                                          {3, "orderDetails", "map"},
                                                          {4, "runningSubtotal", "text"},
                                                          {5, "isSettled", "flag"},
                                                          {6, "orderNumber", "text"},
                                                          {7, "firstKotId", "text"},
                                                          {8, "orderShopId", "text"},
                                                          {9, "orderUserName", "text"}});
        !s)
        return s.error();
    return std::shared_ptr<BoxRecord>(r);
}

// ---- type 3 ----

Status OfflinePastOrdersListModelAdapter::write(BoxBinaryWriter& w, const BoxRecord& record) const {
    constexpr const char* type = "OfflinePastOrdersListModel";
    const auto* r = recordOf<OfflinePastOrdersListModel>(record);
    if (!r) return notOfType(type);
    // Stays 7 whatever the record holds: an absent server id or upload mark is still written, as a
    // null, so each branch below puts out exactly one pair.
    w.writeU8(7);
    if (auto s = writeShaped(w, 0, r->orderObject, Shape::Map, type, "orderObject"); !s) return s;
    writeFlag(w, 1, r->isSynced);
    if (r->serverOrderId) {
        if (auto s = writeText(w, 2, *r->serverOrderId); !s) return s;
    } else {
        w.writeU8(2);
        w.writeNull();
    }
    if (auto s = all({writeText(w, 3, r->orderNumber), writeText(w, 4, r->closedByUserName),
                      writeText(w, 5, r->orderShopId)});
        !s)
        return s;
    // No mark is held as JSON null; anything else has to pass the text map check in writeShaped().
    if (r->uploadInDoubt.is_null()) {
        w.writeU8(6);
        w.writeNull();
        return {};
    }
    return writeShaped(w, 6, r->uploadInDoubt, Shape::TextMap, type, "uploadInDoubt");
}

Result<std::shared_ptr<BoxRecord>>
OfflinePastOrdersListModelAdapter::read(BoxBinaryReader& reader) const {
    auto r = target<OfflinePastOrdersListModel>(reader);
    r->serverOrderId.reset(); // a missing field reads as null
    FieldGather g(reader);
    int i;
    while (g.next(i)) {
        switch (i) {
        case 0:
            g.note(i, readShaped(reader, r->orderObject, Shape::Map));
            break;
        case 1:
            g.note(i, reader.readFlag(r->isSynced));
            break;
        case 2: {
            QString text;
            // Read into a local because the field is optional. A null pair that follows a text
            // pair for this index clears the id again.
            const Fit fit = reader.readText(text);
            if (fit == Fit::Ok)
                r->serverOrderId = text;
            else
                r->serverOrderId.reset(); // null, or a kind this field never holds
            g.note(i, fit);
            break;
        }
        case 3:
            g.note(i, reader.readText(r->orderNumber));
            break;
        case 4:
            g.note(i, reader.readText(r->closedByUserName));
            break;
        case 5:
            g.note(i, reader.readText(r->orderShopId));
            break;
        case 6: {
            // Optional: a value of another kind reads as no mark rather than failing the box.
            ordered_json mark;
            // Shape::Any moves the test of the kind from the reader to the lines below. A list at
            // index 6, say, passes here, then fails boxJsonFits and leaves uploadInDoubt null. The
            // fit is not noted, as finish() does not ask for this index.
            const Fit fit = readShaped(reader, mark, Shape::Any);
            // A validating read does not fill `mark`, so there is nothing to test or store.
            if (fit == Fit::Ok && !reader.validateOnly())
                r->uploadInDoubt = boxJsonFits(mark, Shape::TextMap) && !mark.is_null()
                                       ? std::move(mark)
                                       : ordered_json();
            break;
        }
        default:
            g.skip();
        }
    }
    // Indexes 2 and 6 are not listed, so a payload without them, or with a null in their place,
    // still loads.
    if (auto s = g.finish("OfflinePastOrdersListModel", {{0, "orderObject", "map"},
                                                         {1, "isSynced", "flag"},
                                                         {3, "orderNumber", "text"},
                                                         {4, "closedByUserName", "text"},
                                                         {5, "orderShopId", "text"}});
        !s)
        return s.error();
    return std::shared_ptr<BoxRecord>(r);
}

// ---- type 4 ----

Status OfflineTableListModelAdapter::write(BoxBinaryWriter& w, const BoxRecord& record) const {
    constexpr const char* type = "OfflineTableListModel";
    const auto* r = recordOf<OfflineTableListModel>(record);
    if (!r) return notOfType(type);
    // Six texts, a list, a free value, a text, a list, a flag and four texts make the 15 pairs.
    w.writeU8(15);
    if (auto s = all({writeText(w, 0, r->tableStatus), writeText(w, 1, r->tableNumber),
                      writeText(w, 2, r->spareText1), writeText(w, 3, r->spareText2),
                      writeText(w, 4, r->guestName), writeText(w, 5, r->guestMobile)});
        !s)
        return s;
    if (auto s = writeShaped(w, 6, r->kotList, Shape::TextMapList, type, "kotList"); !s) return s;
    // A BoxValue here, unlike the text order numbers of types 2 and 3, so it goes out in whatever
    // kind it has.
    if (auto s = writeAny(w, 7, r->orderNumber); !s) return s;
    if (auto s = writeText(w, 8, r->reservationMark); !s) return s;
    if (auto s = writeShaped(w, 9, r->reservationList, Shape::TextMapList, type, "reservationList");
        !s)
        return s;
    writeFlag(w, 10, r->isOnServer);
    return all({writeText(w, 11, r->tableShopId), writeText(w, 12, r->guestEmail),
                writeText(w, 13, r->tableUserName), writeText(w, 14, r->settledMark)});
}

Result<std::shared_ptr<BoxRecord>>
OfflineTableListModelAdapter::read(BoxBinaryReader& reader) const {
    auto r = target<OfflineTableListModel>(reader);
    r->orderNumber = BoxValue(); // a missing field reads as null
    // Where the text of each index goes. The null entries at 6, 7, 9 and 10 mark the fields of
    // other kinds, which have branches of their own below, so a field that changes kind needs both
    // places changed.
    QString* texts[15] = {&r->tableStatus,     &r->tableNumber,   &r->spareText1, &r->spareText2,
                          &r->guestName,       &r->guestMobile,   nullptr,        nullptr,
                          &r->reservationMark, nullptr,           nullptr,        &r->tableShopId,
                          &r->guestEmail,      &r->tableUserName, &r->settledMark};
    FieldGather g(reader);
    int i;
    while (g.next(i)) {
        // Must come before the table is used: i can reach 255, and `texts` has 15 entries.
        if (i >= 15) {
            g.skip();
        } else if (texts[i]) {
            g.note(i, reader.readText(*texts[i]));
        } else if (i == 6) {
            g.note(i, readShaped(reader, r->kotList, Shape::TextMapList));
        } else if (i == 7) {
            g.note(i, readAny(reader, r->orderNumber));
        } else if (i == 9) {
            g.note(i, readShaped(reader, r->reservationList, Shape::TextMapList));
        } else {
            // Only index 10 gets here, as every other index below 15 has a text target or a branch
            // above.
            g.note(i, reader.readFlag(r->isOnServer));
        }
    }
    // Index 7 is not listed: a payload without it keeps the null set at the top.
    if (auto s = g.finish("OfflineTableListModel", {{0, "tableStatus", "text"},
                                                    {1, "tableNumber", "text"},
                                                    {2, "spareText1", "text"},
                                                    {3, "spareText2", "text"},
                                                    {4, "guestName", "text"},
                                                    {5, "guestMobile", "text"},
                                                    {6, "kotList", "list of text maps"},
                                                    {8, "reservationMark", "text"},
                                                    {9, "reservationList", "list of text maps"},
                                                    {10, "isOnServer", "flag"},
                                                    {11, "tableShopId", "text"},
                                                    {12, "guestEmail", "text"},
                                                    {13, "tableUserName", "text"},
                                                    {14, "settledMark", "text"}});
        !s)
        return s.error();
    return std::shared_ptr<BoxRecord>(r);
}

// ---- types 6 and 7 ----

Status SaveAdminLoginDataAdapter::write(BoxBinaryWriter& w, const BoxRecord& record) const {
    const auto* r = recordOf<SaveAdminLoginData>(record);
    if (!r) return notOfType("SaveAdminLoginData");
    w.writeU8(2);
    if (auto s = writeAny(w, 0, r->loginEmail); !s) return s;
    return writePassword(w, 1, r->loginPassword);
}

Result<std::shared_ptr<BoxRecord>> SaveAdminLoginDataAdapter::read(BoxBinaryReader& reader) const {
    auto r = target<SaveAdminLoginData>(reader);
    FieldGather g(reader);
    int i;
    while (g.next(i)) {
        if (i == 0)
            g.note(i, readAny(reader, r->loginEmail));
        else if (i == 1)
            g.note(i, readPassword(reader, r->loginPassword));
        else
            g.skip();
    }
    // Neither field is required, so a payload that lacks the password still loads, with the
    // record's default in its place.
    if (auto s = g.finish("SaveAdminLoginData", {}); !s) return s.error();
    return std::shared_ptr<BoxRecord>(r);
}

// Has the same layout as the admin login, a free value at index 0 and a protected password at
// index 1, but in code of its own: a change made to one type does not reach the other.
Status SaveCashierWaiterLoginDataAdapter::write(BoxBinaryWriter& w, const BoxRecord& record) const {
    const auto* r = recordOf<SaveCashierWaiterLoginData>(record);
    if (!r) return notOfType("SaveCashierWaiterLoginData");
    w.writeU8(2);
    if (auto s = writeAny(w, 0, r->loginUserName); !s) return s;
    return writePassword(w, 1, r->loginPassword);
}

Result<std::shared_ptr<BoxRecord>>
SaveCashierWaiterLoginDataAdapter::read(BoxBinaryReader& reader) const {
    auto r = target<SaveCashierWaiterLoginData>(reader);
    FieldGather g(reader);
    int i;
    while (g.next(i)) {
        if (i == 0)
            g.note(i, readAny(reader, r->loginUserName));
        else if (i == 1)
            g.note(i, readPassword(reader, r->loginPassword));
        else
            g.skip();
    }
    if (auto s = g.finish("SaveCashierWaiterLoginData", {}); !s) return s.error();
    return std::shared_ptr<BoxRecord>(r);
}

// ---- type 8 ----

Status ShopLogoAdapter::write(BoxBinaryWriter& w, const BoxRecord& record) const {
    const auto* r = recordOf<ShopLogo>(record);
    if (!r) return notOfType("ShopLogo");
    w.writeU8(1);
    // The index byte of the single pair; its value is a byte string, the kind that readBytes()
    // asks for on the way back.
    w.writeU8(0);
    w.writeByteString(r->logoBytes);
    return {};
}

Result<std::shared_ptr<BoxRecord>> ShopLogoAdapter::read(BoxBinaryReader& reader) const {
    auto r = target<ShopLogo>(reader);
    FieldGather g(reader);
    int i;
    while (g.next(i)) {
        if (i == 0)
            g.note(i, reader.readBytes(r->logoBytes));
        else
            g.skip();
    }
    // The bytes are required, so an empty logo still needs its pair: a payload with count 0 would
    // be refused here.
    if (auto s = g.finish("ShopLogo", {{0, "logoBytes", "byte string"}}); !s) return s.error();
    return std::shared_ptr<BoxRecord>(r);
}

// ---- type 9 ----

Status ViewDetailsDataAdapter::write(BoxBinaryWriter& w, const BoxRecord& record) const {
    const auto* r = recordOf<ViewDetailsData>(record);
    if (!r) return notOfType("ViewDetailsData");
    // read() refuses a payload whose field 0 is not a map, so such a record must not be written.
    // Tested before the count byte, so a refusal leaves the writer untouched.
    if (!r->detailsMap.mapValue())
        return Error{QStringLiteral("ViewDetailsData field 0 (detailsMap) must be a map")};
    w.writeU8(2);
    if (auto s = writeAny(w, 0, r->detailsMap); !s) return s;
    return writeAny(w, 1, r->detailsValue);
}

Result<std::shared_ptr<BoxRecord>> ViewDetailsDataAdapter::read(BoxBinaryReader& reader) const {
    auto r = target<ViewDetailsData>(reader);
    FieldGather g(reader);
    int i;
    while (g.next(i)) {
        if (i == 0) {
            // Unlike readAny(), which takes any kind, this gives a fit other than Ok when the
            // value is not a map, and finish() then rejects the record.
            g.note(i, reader.readMap(r->detailsMap));
        } else if (i == 1) {
            g.note(i, readAny(reader, r->detailsValue));
        } else {
            g.skip();
        }
    }
    if (auto s = g.finish("ViewDetailsData", {{0, "detailsMap", "map"}}); !s) return s.error();
    return std::shared_ptr<BoxRecord>(r);
}

// Builds a new set of adapters on each call. A new record type has to be added here too, or its
// adapter is not in the list callers get. The order is not that of the type numbers: the adapter
// for type 4 stands before the one for type 3.
std::vector<std::shared_ptr<const BoxAdapter>> boxRecordAdapters() {
    return {std::make_shared<OfflineMenuDataModelAdapter>(),
            std::make_shared<OfflineStaffDetailsAdapter>(),
            std::make_shared<OfflineActiveOrderListModelAdapter>(),
            std::make_shared<OfflineTableListModelAdapter>(),
            std::make_shared<OfflinePastOrdersListModelAdapter>(),
            std::make_shared<SaveAdminLoginDataAdapter>(),
            std::make_shared<SaveCashierWaiterLoginDataAdapter>(),
            std::make_shared<ShopLogoAdapter>(),
            std::make_shared<ViewDetailsDataAdapter>()};
}

} // namespace kv
