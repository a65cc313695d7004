/*
 * Holds one maker per page in a table indexed by the enum value; set() fills or overwrites a slot,
 * and make() runs it to build a new widget on each call.
 */
#include "foundation/screens/shared_pages.h"

#include "foundation/screens/navigator.h"

#include <QDebug>

#include <array>

namespace kv {
namespace {

// Count_ has to stay last in the enum: SetPassword is 17, so the table has 18 slots.
constexpr std::size_t PageCount = static_cast<std::size_t>(SharedPages::Page::Count_);

std::array<SharedPages::Maker, PageCount>& makers() {
    static std::array<SharedPages::Maker, PageCount> table;
    return table;
}

std::size_t indexOf(SharedPages::Page page) {
    return static_cast<std::size_t>(page);
}

} // namespace

void SharedPages::set(Page page, Maker maker) {
    makers()[indexOf(page)] = std::move(maker);
}

bool SharedPages::has(Page page) {
    return bool(makers()[indexOf(page)]);
}

QWidget* SharedPages::make(Page page, bool phone) {
    const Maker& maker = makers()[indexOf(page)];
    if (!maker) {
        qDebug() << "No page installed for shared page" << int(page);
        return nullptr;
    }
    return maker(phone);
}

bool SharedPages::replaceCurrentPage(Navigator* navigator, Page page, bool phone) {
    if (!navigator) return false;
    // Built before the navigator is touched, so a missing maker or a null page leaves the current
    // page in place.
    QWidget* fresh = make(page, phone);
    if (!fresh) return false;
    navigator->pushReplacement(fresh, RouteKind::Page);
    return true;
}

void SharedPages::reset() {
    for (Maker& maker : makers())
        maker = nullptr;
}

} // namespace kv
