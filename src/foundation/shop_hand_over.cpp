/*
 * Keeps one process-wide callback in a function-local static, so it is constructed before its
 * first use, whoever calls first.
 */
#include "foundation/shop_hand_over.h"

namespace kv {
namespace {

std::function<void()>& installedHandOver() {
    static std::function<void()> handOver;
    return handOver;
}

} // namespace

void ShopHandOver::install(std::function<void()> handOver) {
    installedHandOver() = std::move(handOver);
}

void ShopHandOver::run() {
    if (const std::function<void()>& handOver = installedHandOver()) handOver();
}

} // namespace kv
