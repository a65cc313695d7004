// The four kinds of box write that the failure tests break one by one: a replace, three pairs at
// once, an automatic key and a delete.
#pragma once

#include "foundation/box.h"

namespace boxtest {

inline kv::Status runBoxWrite(kv::Box* box, int operation) {
    using kv::BoxKey;
    using kv::BoxValue;
    switch (operation) {
    case 0:
        return box->put(0u, BoxValue(QStringLiteral("lost")));
    case 1:
        return box->putAll({{BoxKey(0u), BoxValue(QStringLiteral("lost"))},
                            {BoxKey(QStringLiteral("c")), BoxValue(QStringLiteral("new"))},
                            {BoxKey(QStringLiteral("b")), BoxValue()}});
    case 2:
        if (const auto added = box->add(BoxValue(QStringLiteral("lost"))); !added)
            return added.error();
        return {};
    default:
        return box->deleteKey(0u);
    }
}

} // namespace boxtest
