// The item code search: narrowing the item grid while a code is typed, adding on submit.
#include "menu/menu_screen_provider.h"

#include <QDebug>

namespace kv {

QCoro::Task<Status> MenuScreenProvider::itemCodeSearchFilter(QString code, bool add) {
    if (code.isEmpty()) {
        m_shownItemList = m_categoryItemList;
        emit changed();
        co_return Status::success();
    }

    // Items without a code take no part: their missing code has no text to match.
    const QString lowered = code.toLower();
    const QList<std::optional<QString>>& codes = categoryItemCodes();
    QList<MenuItem> result;
    for (int i = 0; i < m_categoryItemList.size(); ++i) {
        const auto& itemCode = codes[i];
        if (itemCode && itemCode->contains(lowered)) result.push_back(m_categoryItemList[i]);
    }

    if (add) {
        // Adding can open a pop-up or change the cart; work on a fixed copy of the category.
        const QList<MenuItem> items = m_categoryItemList;
        for (int i = 0; i < items.size(); ++i) {
            const auto itemCode = items[i].itemCode();
            if (!itemCode || *itemCode != code) continue;
            if (items[i].hasOptions()) {
                showItemCustomizationPopUp(i);
            } else {
                qDebug().noquote() << QStringLiteral("itemTaxDetailsList: %1 rates")
                                          .arg(items[i].itemTaxList().size());
                const Status added = addPlainItem(items[i]);
                if (!added) co_return added;
            }
            result = items;
            m_itemCodeController.clear();
            emit changed();
        }
    }

    m_shownItemList = std::move(result);
    emit changed();
    co_return Status::success();
}

} // namespace kv
