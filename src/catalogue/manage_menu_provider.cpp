#include "catalogue/manage_menu_provider.h"

namespace kv {

ManageMenuProvider::ManageMenuProvider(QObject* parent) : QObject(parent) {}

} // namespace kv
