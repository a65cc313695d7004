// The bar over the "Additional Information" pages: the back arrow, a title with the new item's
// name under it, and room at its end for the page's own icon.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kv {

// Object names: objectName for the bar, + "Back", + "Title", and itemName for the name line.
QWidget* addMoreInfoBar(const QString& objectName, const QString& title, const QString& itemName,
                        const QString& itemNameObject, std::function<void()> back,
                        QWidget* trailing = nullptr);

} // namespace kv
