#include "catalogue/manage_menu_provider.h"

namespace kv {

ManageMenuProvider::ManageMenuProvider(QObject* parent) : QObject(parent) {
    for (int i = 0; i < fieldCount; ++i)
        m_fields << QString();
}

} // namespace kv
