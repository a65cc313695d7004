/*
 * Each method stores its flag before emitting changed(), so a directly connected slot that reads
 * the getters already sees the new value; the last one emits without touching state.
 */
#include "staff/admin_provider.h"

namespace kv {

void AdminProvider::enableCheckingUserNameAvalablity() {
    m_isCheckingUserName = true;
    emit changed();
}

void AdminProvider::disableCheckingUserNameAvalablity() {
    m_isCheckingUserName = false;
    emit changed();
}

void AdminProvider::enableCustomErrorVisiblity() {
    m_isCustomErrorVisible = true;
    emit changed();
}

void AdminProvider::disableCustomErrorVisiblity() {
    m_isCustomErrorVisible = false;
    emit changed();
}

void AdminProvider::disableTypeAheadFormFieldEnable() {
    emit changed();
}

} // namespace kv
