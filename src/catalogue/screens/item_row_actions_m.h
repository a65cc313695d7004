// What the edit and delete pictures of a phone item row do: the phone item editor, and the delete
// sheet that stays on screen while the item is deleted. The phone items tab wires its rows here.
#pragma once

#include <QString>

#include <functional>

#include <nlohmann/json.hpp>

class QWidget;

namespace kv {

class ItemRow;
class Route;

class ItemRowActionsM {
public:
    using Json = nlohmann::ordered_json;
    using Reload = std::function<void()>;

    // Opens the phone editor for the item ("item_Id", "cate_Name", "cate_Id") over the context's
    // route stack; reload runs once it has closed, however it closed. Null outside a navigator.
    static Route* editItem(QWidget* context, const Json& item, Reload reload);
    // Asks through the delete sheet for the kind "Item". Its "Delete" deletes the item with the
    // sheet still open, then closes the sheet and runs reload; its "Cancel" does nothing more.
    static void deleteItem(QWidget* context, const Json& item, Reload reload);
    // Wires a row's edit and delete pictures to the two steps above, for a list that reloads
    // with reload.
    static void connectRow(ItemRow* row, QWidget* list, Reload reload);
};

} // namespace kv
