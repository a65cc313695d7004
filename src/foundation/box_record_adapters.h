// The adapters that write and read the payload of each of the nine record types.
#pragma once

#include "foundation/box_adapter.h"
#include "foundation/box_records.h"

#include <memory>
#include <vector>

namespace kv {

// Declares the adapters that carry each record type to and from a box's payload bytes, as classes
// without fields of their own. Each takes its id from the record class's kTypeId, so the id it
// registers under cannot drift from the one its records report. write() receives the base
// BoxRecord and read() hands one back through a shared pointer, so the calling code need not know
// the concrete type. Types 0 to 4 answer true to readsOnAnyThread(), while types 6 to 9 leave the
// base class's answer in place.
class OfflineMenuDataModelAdapter : public BoxAdapter {
public:
    int typeId() const override { return OfflineMenuDataModel::kTypeId; }
    // True lets read() run on a decoding thread while a box opens, so read() must not touch state
    // that other threads may change.
    bool readsOnAnyThread() const override { return true; }
    Status write(BoxBinaryWriter& writer, const BoxRecord& record) const override;
    Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const override;
};

// Needed even while no such record is stored: openBox() refuses a box for type 1 until an adapter
// with that id is registered.
class OfflineStaffDetailsAdapter : public BoxAdapter {
public:
    int typeId() const override { return OfflineStaffDetails::kTypeId; }
    bool readsOnAnyThread() const override { return true; }
    Status write(BoxBinaryWriter& writer, const BoxRecord& record) const override;
    Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const override;
};

class OfflineActiveOrderListModelAdapter : public BoxAdapter {
public:
    int typeId() const override { return OfflineActiveOrderListModel::kTypeId; }
    bool readsOnAnyThread() const override { return true; }
    Status write(BoxBinaryWriter& writer, const BoxRecord& record) const override;
    Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const override;
};

// A payload from an older file may lack field 6, uploadInDoubt, which then reads as null.
class OfflinePastOrdersListModelAdapter : public BoxAdapter {
public:
    int typeId() const override { return OfflinePastOrdersListModel::kTypeId; }
    bool readsOnAnyThread() const override { return true; }
    Status write(BoxBinaryWriter& writer, const BoxRecord& record) const override;
    Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const override;
};

class OfflineTableListModelAdapter : public BoxAdapter {
public:
    int typeId() const override { return OfflineTableListModel::kTypeId; }
    bool readsOnAnyThread() const override { return true; }
    Status write(BoxBinaryWriter& writer, const BoxRecord& record) const override;
    Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const override;
};

// The ids step from 4 to 6 here; no record type in this set uses 5.
class SaveAdminLoginDataAdapter : public BoxAdapter {
public:
    int typeId() const override { return SaveAdminLoginData::kTypeId; }
    Status write(BoxBinaryWriter& writer, const BoxRecord& record) const override;
    Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const override;
};

class SaveCashierWaiterLoginDataAdapter : public BoxAdapter {
public:
    int typeId() const override { return SaveCashierWaiterLoginData::kTypeId; }
    Status write(BoxBinaryWriter& writer, const BoxRecord& record) const override;
    Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const override;
};

class ShopLogoAdapter : public BoxAdapter {
public:
    int typeId() const override { return ShopLogo::kTypeId; }
    Status write(BoxBinaryWriter& writer, const BoxRecord& record) const override;
    Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const override;
};

class ViewDetailsDataAdapter : public BoxAdapter {
public:
    int typeId() const override { return ViewDetailsData::kTypeId; }
    Status write(BoxBinaryWriter& writer, const BoxRecord& record) const override;
    Result<std::shared_ptr<BoxRecord>> read(BoxBinaryReader& reader) const override;
};

// One adapter of each type, in the order the application registers them.
std::vector<std::shared_ptr<const BoxAdapter>> boxRecordAdapters();

} // namespace kv
