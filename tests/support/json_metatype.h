// A JSON value as a QtTest data column.
#pragma once

#include <QMetaType>
#include <nlohmann/json.hpp>

Q_DECLARE_METATYPE(nlohmann::ordered_json)
