// One record of the version answer: the desktop version on offer and whether it must be taken.
#pragma once

#include "foundation/result.h"

#include <QString>

#include <nlohmann/json.hpp>

namespace kv {

struct PosVersionInfo {
    QString wDesktopVersion; // "w_desktop_version", compared as exact text
    qint64 updateType = 0;   // "update_type": 0 optional, anything else required

    bool isOptional() const { return updateType == 0; }

    // Fails on a value that is no map, a "w_desktop_version" that is missing or no text and an
    // "update_type" that is missing or no integer (the text "0" and 0.0 count as wrong).
    static Result<PosVersionInfo> fromJson(const nlohmann::ordered_json& json);
    // The first record of the list; fails on an empty list or a bad first record.
    static Result<PosVersionInfo> firstOf(const nlohmann::ordered_json& list);
};

} // namespace kv
