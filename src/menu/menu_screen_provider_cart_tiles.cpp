// The cart tile's removals, which reload the earlier KOTs when the last line goes.
#include "menu/menu_screen_provider.h"

namespace kv {

void MenuScreenProvider::reloadAfterCartEmptied() {
    clearCartItems();
    getCartItemTaxList();
    // A cart that was adding to an open order or table keeps showing its earlier KOTs.
    initOldKotList();
    emit changed();
}

void MenuScreenProvider::removeCartLine(int index) {
    if (index < 0 || index >= m_cartItemList.size()) return;
    if (m_cartItemList.size() == 1) {
        reloadAfterCartEmptied();
        return;
    }
    updateCartTotalAmount(m_cartTotalAmount - m_cartItemList[index].unitPrice());
    deleteCartItems(index);
    updateCartItemTotal(m_cartItemCount - 1);
    resetAll();
    getCartItemTaxList();
}

void MenuScreenProvider::deleteCartLine(int index) {
    if (index < 0 || index >= m_cartItemList.size()) return;
    if (m_cartItemList.size() == 1) {
        reloadAfterCartEmptied();
        return;
    }
    const auto& line = m_cartItemList[index];
    const qint64 quantity = line.orderItemQty();
    updateCartTotalAmount(m_cartTotalAmount - line.unitPrice() * static_cast<double>(quantity));
    updateCartItemTotal(m_cartItemCount - static_cast<int>(quantity));
    deleteCartItems(index);
    getCartItemTaxList();
}

} // namespace kv
