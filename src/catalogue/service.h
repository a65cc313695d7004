// The catalogue requests to the second back end, for the shop whose id it read when it was made.
#pragma once

#include <QString>

namespace kv {

class Service {
public:
    Service();
    QString shopId() const { return m_shopId; }

private:
    QString m_shopId;
};

} // namespace kv
